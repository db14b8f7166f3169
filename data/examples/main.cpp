// The example workspace's program: a few shapes on a canvas.
#include "canvas.h"
#include "polygon.h"

#include <iostream>

int main() {
    viewer::Canvas canvas;
    canvas.add(std::make_unique<geometry::Circle>(geometry::Point{0, 0}, 1));
    canvas.add(std::make_unique<geometry::Square>(geometry::Point{2, 2}, 3));
    canvas.add(std::make_unique<geometry::Rectangle>(geometry::Point{0, 5}, 4, 2));
    std::cout << canvas.describe() << "total: " << canvas.totalArea().value << "\n";
    return 0;
}
