// The viewer of the example workspace: a canvas that holds shapes and
// reports on them.
#pragma once

#include "shapes.h"

#include <memory>
#include <string>
#include <vector>

namespace viewer {

#define CANVAS_MAX_SHAPES 64

template <typename T> struct Measured {
    T value;
    std::string unit;
};

class Canvas {
public:
    bool add(std::unique_ptr<geometry::Shape> shape);
    Measured<double> totalArea() const;
    std::string describe() const;
    void clear();

private:
    std::vector<std::unique_ptr<geometry::Shape>> shapes_;
};

} // namespace viewer
