// Polygons of the example workspace: a class hierarchy below Shape.
#pragma once

#include "shapes.h"

#include <vector>

namespace geometry {

// Corners are kept as given with no count check; fewer than three corners give an area of zero.
class Polygon : public Shape {
public:
    explicit Polygon(std::vector<Point> corners);
    double area() const override;
    double perimeter() const;
    size_t cornerCount() const { return corners_.size(); }

protected:
    // Protected so that Rectangle can read corners 0 to 2 for its sides.
    std::vector<Point> corners_;
};

class Rectangle : public Polygon {
public:
    Rectangle(Point topLeft, double width, double height);
    double width() const;
    double height() const;
};

// A Rectangle with equal width and height; it adds no state.
class Square : public Rectangle {
public:
    Square(Point topLeft, double side);
};

typedef std::vector<Point> PointList;

double distance(Point a, Point b);

} // namespace geometry
