/*
 * Keeps up to CANVAS_MAX_SHAPES owned shapes in insertion order and reports their summed area with
 * a unit label, or a listing with one line per shape.
 */
#include "canvas.h"

#include <sstream>

namespace viewer {

bool Canvas::add(std::unique_ptr<geometry::Shape> shape) {
    // At the limit the shape is refused, and it is destroyed along with the by-value parameter
    // when the method returns.
    if (shapes_.size() >= CANVAS_MAX_SHAPES)
        return false;
    shapes_.push_back(std::move(shape));
    return true;
}

Measured<double> Canvas::totalArea() const {
    double sum = 0;
    for (const auto& shape : shapes_)
        sum += shape->area();
    return {sum, "square units"};
}

std::string Canvas::describe() const {
    std::ostringstream out;
    for (const auto& shape : shapes_)
        out << shape->name() << ": " << shape->area() << "\n";
    return out.str();
}

void Canvas::clear() { shapes_.clear(); }

} // namespace viewer
