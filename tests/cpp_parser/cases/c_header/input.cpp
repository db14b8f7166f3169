/* A C library header. */
#ifndef LIB_H
#define LIB_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#define LIB_VERSION 3
// A function-like macro: the parameter list follows the name with no space.
#define LIB_MAX(a, b) ((a) > (b) ? (a) : (b))

typedef struct lib_buffer {
    char *data;
    // Two members declared in one declaration.
    size_t length, capacity;
    struct lib_buffer *next;
} lib_buffer_t;

typedef enum { LIB_OK = 0, LIB_ERROR = -1 } lib_status;

// A typedef of a function pointer, whose name sits inside the first parentheses.
typedef int (*lib_callback)(void *context, const char *text);

extern int lib_errno;
static const char lib_name[] = "lib";

lib_status lib_init(lib_buffer_t *buffer, size_t capacity);
void lib_free(lib_buffer_t *);
int lib_printf(const char *format, ...);
unsigned long long lib_hash(const void *data, size_t n);

// Defined here with a body, unlike the prototypes above.
static inline int lib_empty(const lib_buffer_t *b)
{
    return b->length == 0;
}

union lib_value { int i; double d; };

#ifdef __cplusplus
}
#else
// Stands only in the #else branch, taken when not compiled as C++.
int lib_only_in_c;
#endif

#endif
