// A small example header for qortool.
#pragma once

namespace geometry {

struct Point {
    double x, y;
};

class Shape {
public:
    virtual ~Shape();
    virtual double area() const = 0;
    // Not virtual, so a call through a Shape pointer, as in Canvas::describe, returns "shape" for
    // any shape.
    const char* name() const { return "shape"; }
};

class Circle : public Shape {
public:
    Circle(Point centre, double radius);
    double area() const override;

private:
    Point centre_;
    double radius_;
};

enum class Colour { Red, Green, Blue };

} // namespace geometry
