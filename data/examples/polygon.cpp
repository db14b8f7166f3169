/*
 * Computes the area and perimeter of a closed polygon from its corner list, wrapping from the last
 * corner back to the first. Rectangle builds four corners from a top-left point, width and height,
 * and reads its sides back as distances between neighbouring corners; Square passes one side for
 * both.
 */
#include "polygon.h"

#include <cmath>

namespace geometry {

Polygon::Polygon(std::vector<Point> corners) : corners_(std::move(corners)) {}

// The shoelace formula over the corners in order.
double Polygon::area() const {
    // Accumulates twice the signed area; fabs makes the result the same for either corner order.
    // For the unit square (0,0),(1,0),(1,1),(0,1) the terms are 0+1+1+0=2, so the area is 1.
    double twice = 0;
    for (size_t i = 0; i < corners_.size(); ++i) {
        const Point& a = corners_[i];
        const Point& b = corners_[(i + 1) % corners_.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

double Polygon::perimeter() const {
    double sum = 0;
    for (size_t i = 0; i < corners_.size(); ++i)
        sum += distance(corners_[i], corners_[(i + 1) % corners_.size()]);
    return sum;
}

Rectangle::Rectangle(Point topLeft, double width, double height)
    : Polygon({topLeft,
               {topLeft.x + width, topLeft.y},
               {topLeft.x + width, topLeft.y + height},
               {topLeft.x, topLeft.y + height}}) {}

// Corners 0 and 1 differ only in x, so this is the absolute value of the width given to the
// constructor.
double Rectangle::width() const { return distance(corners_[0], corners_[1]); }

double Rectangle::height() const { return distance(corners_[1], corners_[2]); }

Square::Square(Point topLeft, double side) : Rectangle(topLeft, side, side) {}

double distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

} // namespace geometry
