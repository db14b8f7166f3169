/*
 * Defines the out-of-line Shape destructor, and Circle's constructor and area (pi times the radius
 * squared).
 */
#include "shapes.h"

namespace geometry {

Shape::~Shape() {}

Circle::Circle(Point centre, double radius) : centre_(centre), radius_(radius) {}

double Circle::area() const { return 3.14159265358979 * radius_ * radius_; }

} // namespace geometry
