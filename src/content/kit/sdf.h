// Sdf: a 2D shape given by its signed distance (negative inside, in the shape's own units) and a
// bounding rectangle, plus the small set of primitives and combinators the procedural art is
// built from: circles, ellipses, rounded boxes, capsules (straight and tapered), polygons, arcs,
// stars and spirals; union, smooth union, subtraction, intersection, growing and moving.
// Shapes are immutable values that share their parts; they never draw (ArtCanvas does).
// Coordinates are y up.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/math.h"

namespace vx::content {

class Sdf {
 public:
  using Distance = std::function<float(Vec2)>;
  Sdf(Distance distance, Rect bounds);

  float operator()(Vec2 p) const { return (*distance_)(p); }
  // Every point with a distance of 0 or less lies inside.
  const Rect& Bounds() const { return bounds_; }

 private:
  std::shared_ptr<const Distance> distance_;
  Rect bounds_;
};

Sdf Circle(Vec2 centre, float radius);
Sdf Ellipse(Vec2 centre, Vec2 radii);
Sdf RoundedBox(Vec2 centre, Vec2 halfSize, float cornerRadius);
// A line from a to b with round ends of radius r.
Sdf Capsule(Vec2 a, Vec2 b, float r);
// A capsule whose radius goes from ra at a to rb at b (horns, tentacles, flames).
Sdf Taper(Vec2 a, Vec2 b, float ra, float rb);
// A simple polygon (either winding).
Sdf Polygon(std::vector<Vec2> points);
// A band of half-width thickness along the circle (centre, radius), spanning halfAperture degrees
// each side of the direction degrees (0 = +x, 90 = up).
Sdf Arc(Vec2 centre, float radius, float directionDegrees, float halfApertureDegrees, float thickness);
// Everything below (or above) the line at height y; meant to cut other shapes with Intersect.
Sdf Below(float y);
Sdf Above(float y);
// A star polygon with points tips, the first pointing at rotationDegrees.
Sdf Star(Vec2 centre, float outerRadius, float innerRadius, int points, float rotationDegrees);
// An Archimedean spiral line from the centre out to outerRadius in turns turns.
Sdf Spiral(Vec2 centre, float outerRadius, float turns, float rotationDegrees, float thickness);

Sdf Union(const Sdf& a, const Sdf& b);
Sdf Union(const std::vector<Sdf>& shapes);  // at least one shape
// Union with a blend of radius k where the shapes meet.
Sdf SmoothUnion(const Sdf& a, const Sdf& b, float k);
// a without b.
Sdf Subtract(const Sdf& a, const Sdf& b);
Sdf Intersect(const Sdf& a, const Sdf& b);
// The shape grown outwards by amount (shrunk when negative).
Sdf Grow(const Sdf& a, float amount);
// The shape turned by degrees about pivot.
Sdf Rotate(const Sdf& a, Vec2 pivot, float degrees);

// Points and angles used when laying out parts.
Vec2 Polar(Vec2 centre, float radius, float degrees);
// How far p lies outside r (0 inside): a shape within r is never nearer to p than this.
float DistanceOutside(const Rect& r, Vec2 p);

}  // namespace vx::content
