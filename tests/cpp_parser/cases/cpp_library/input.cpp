// A small C++ library header: namespaces, templates, nested types, operators.
#pragma once
#include <vector>
#include <string>

namespace geo {
namespace detail { struct tag {}; }

// The default Dim = 2 is given only here; the constructor defined outside the class repeats the
// parameters without it.
template <typename T, int Dim = 2>
class Vec : public detail::tag {
public:
    typedef T value_type;
    Vec();
    explicit Vec(const T& fill);
    Vec& operator+=(const Vec& other);
    T& operator[](int i);
    // A conversion operator, which has no return type before operator.
    operator bool() const;
    static Vec zero();
    template <class U> U convert() const;

    struct Iterator {
        T* p;
        bool operator!=(const Iterator& o) const { return p != o.p; }
    };
    // Z takes its value from the template parameter Dim.
    enum Axis { X, Y, Z = Dim };

private:
    T m_v[Dim];
    // The space in > > keeps the two template closers apart.
    mutable std::vector<std::pair<int, T> > m_cache;
};

template <typename T, int Dim>
Vec<T, Dim>::Vec() : m_cache()
{
    for (int i = 0; i < Dim; ++i)
        m_v[i] = T();
}

// Declares an explicit specialization with no body.
template <> class Vec<bool, 1>;

typedef Vec<float, 3> Vec3f;
extern const Vec3f kOrigin;

inline double dot(const Vec3f& a, const Vec3f& b) { return 0; }

class Shape {
public:
    virtual ~Shape() {}
    virtual double area() const = 0;
    // A friend declaration of a free operator, not a member.
    friend std::ostream& operator<<(std::ostream& os, const Shape& s);
};
}

using namespace geo;
