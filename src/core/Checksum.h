// A 64-bit checksum of a byte range, for telling whether stored bytes are
// still the bytes that were written: a symbol cache entry, a block of the
// index snapshot.
//
//   uint64_t sum = checksum64(bytes.data(), bytes.size());
//   ...
//   if (checksum64(read.data(), read.size()) != sum) ... // damaged
//
// Not a cryptographic hash: it guards against disks, cut writes and other
// programs, not against someone who forges a file. Four independent lanes
// over 32-byte strides keep it near memory speed (several GB/s), so checking
// what a query touches costs little beside reading it. The value depends on
// every byte and on the length; it is the same on every machine of the same
// byte order.
#pragma once

#include <cstddef>
#include <cstdint>

uint64_t checksum64(const void* data, size_t size);
