// SpareBlock<Size>: keeps the last freed block of Size bytes of each thread
// for the next taker.
//
// Input streams and lexers take a 64 KB block for every file they read and
// free it when done. At that size an allocator tends to hand the pages back
// to the system and fault them in again for the next file; passing the block
// on instead costs two pointer moves.
//
//   std::unique_ptr<char[]> block = SpareBlock<65000>::take();   // contents undefined
//   ...
//   SpareBlock<65000>::give(std::move(block));   // must have come from take()
#pragma once

#include <cstddef>
#include <memory>

template <size_t Size> class SpareBlock {
public:
    static std::unique_ptr<char[]> take() {
        if (std::unique_ptr<char[]>& spare = slot())
            return std::move(spare);
        return std::make_unique_for_overwrite<char[]>(Size);
    }
    // Keeps `block` if no other is kept, else frees it.
    static void give(std::unique_ptr<char[]> block) {
        std::unique_ptr<char[]>& spare = slot();
        if (!spare)
            spare = std::move(block);
    }

private:
    static std::unique_ptr<char[]>& slot() {
        thread_local std::unique_ptr<char[]> spare;
        return spare;
    }
};
