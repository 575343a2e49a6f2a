#include "tools/icon/picture.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace icon {

namespace {

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator*(Point a, double s) { return {a.x * s, a.y * s}; }
double length(Point a) { return std::hypot(a.x, a.y); }
Point normalised(Point a) { return a * (1.0 / length(a)); }

Colour mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Colour rgb(int hex, double alpha = 1.0) {
    return {((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0, alpha};
}

Box around(Point centre, double radius) {
    return {{centre.x - radius, centre.y - radius}, {centre.x + radius, centre.y + radius}};
}

void disc(Canvas& canvas, Point centre, double radius, Colour colour) {
    canvas.fill(
        around(centre, radius), [=](Point p) { return length(p - centre) <= radius; },
        [=](Point) { return colour; });
}

// Exactly the one pixel under `at`: the crispest dot a tiny icon can have.
void pixel_dot(Canvas& canvas, Point at, Colour colour) {
    const double px = canvas.pixel();
    const Point corner{std::floor(at.x / px) * px, std::floor(at.y / px) * px};
    const Box box{corner, corner + Point{px, px}};
    canvas.fill(
        box, [=](Point p) { return p.x >= box.min.x && p.x < box.max.x && p.y >= box.min.y && p.y < box.max.y; },
        [=](Point) { return colour; });
}

// A soft halo: full `colour` at `inner`, fading to nothing at `outer`.
void glow(Canvas& canvas, Point centre, double inner, double outer, Colour colour) {
    canvas.fill(
        around(centre, outer), [=](Point p) { return length(p - centre) <= outer; },
        [=](Point p) {
            const double t = std::clamp((length(p - centre) - inner) / (outer - inner), 0.0, 1.0);
            Colour c = colour;
            c.a *= (1 - t) * (1 - t);
            return c;
        });
}

// Even-odd rule, so that the ship's notched outline needs no special case.
bool inside_polygon(const std::vector<Point>& corners, Point p) {
    bool in = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Point a = corners[i];
        const Point b = corners[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

Box bounds_of(const std::vector<Point>& corners) {
    Box box{corners.front(), corners.front()};
    for (Point c : corners) {
        box.min = {std::min(box.min.x, c.x), std::min(box.min.y, c.y)};
        box.max = {std::max(box.max.x, c.x), std::max(box.max.y, c.y)};
    }
    return box;
}

// The shot's path: a cubic curve from the ship's nose over the top of the planet, bending down
// on the far side as the planet pulls it in.
struct Path {
    std::array<Point, 4> control;

    Point at(double t) const {
        const double u = 1 - t;
        return control[0] * (u * u * u) + control[1] * (3 * u * u * t) + control[2] * (3 * u * t * t) +
               control[3] * (t * t * t);
    }

    // Points spaced `spacing` apart along the curve, from the start; the curve is walked in
    // small fixed steps, which is plenty for a picture this size.
    std::vector<Point> spaced(double spacing) const {
        constexpr int steps = 2000;
        std::vector<Point> points{at(0)};
        double walked = 0;
        Point previous = at(0);
        for (int i = 1; i <= steps; ++i) {
            const Point p = at(static_cast<double>(i) / steps);
            walked += length(p - previous);
            previous = p;
            if (walked >= spacing) {
                points.push_back(p);
                walked = 0;
            }
        }
        return points;
    }
};

void paint_background(Canvas& canvas) {
    const double px = canvas.pixel();
    const double inset = std::round(0.035 * canvas.size()) * px;
    const double radius = std::max(0.19, 3 * px);
    const Box box{{inset, inset}, {1 - inset, 1 - inset}};
    canvas.fill(
        box,
        [=](Point p) {
            // Distance outside the square shrunk by the corner radius: a rounded square.
            const double dx = std::max(std::abs(p.x - 0.5) - (0.5 - inset - radius), 0.0);
            const double dy = std::max(std::abs(p.y - 0.5) - (0.5 - inset - radius), 0.0);
            return std::hypot(dx, dy) <= radius;
        },
        [](Point p) { return mix(rgb(0x1b2456), rgb(0x070a1f), p.y); });

    // Below 64 px stars would pass for dots of the trail; above, they keep clear of it.
    if (canvas.size() < 64) return;
    constexpr std::array<Point, 6> stars{{{0.24, 0.09}, {0.91, 0.13}, {0.07, 0.40}, {0.93, 0.64},
                                          {0.12, 0.88}, {0.56, 0.93}}};
    for (std::size_t i = 0; i < stars.size(); ++i)
        disc(canvas, stars[i], std::max(i % 2 == 0 ? 0.008 : 0.005, 0.6 * px), rgb(0xdfe8ff, 0.55 + 0.1 * (i % 3)));
}

void paint_planet(Canvas& canvas, Point centre, double radius) {
    glow(canvas, centre, radius * 0.96, radius * 1.22, rgb(0xff9a4d, 0.35));
    const bool detailed = canvas.size() >= 64;
    canvas.fill(
        around(centre, radius), [=](Point p) { return length(p - centre) <= radius; },
        [=](Point p) {
            // Shade as a sphere lit from the upper left, towards the viewer.
            const double nx = (p.x - centre.x) / radius;
            const double ny = (p.y - centre.y) / radius;
            const double nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
            const double light = std::max(0.0, -0.55 * nx - 0.60 * ny + 0.58 * nz);
            Colour c = mix(rgb(0x5c2418), rgb(0xf6a457), std::pow(light, 0.8));
            if (detailed) {
                // Faint cloud bands across the globe, following its curvature.
                const double band = 0.5 + 0.5 * std::sin(ny * 9.0 + nx * 1.5);
                c = mix(c, rgb(0xffd39a), 0.22 * band * band * light);
                c = mix(c, rgb(0x8a3a22), 0.18 * (1 - band) * light);
            }
            return c;
        });
}

void paint_ship(Canvas& canvas, Point nose, Point heading, double length_) {
    const Point side{-heading.y, heading.x};
    const double half_width = length_ * 0.45;
    const Point tail = nose - heading * length_;
    const std::vector<Point> hull{nose, tail + side * half_width, tail + heading * (length_ * 0.3),
                                  tail - side * half_width};
    canvas.fill(
        bounds_of(hull), [=](Point p) { return inside_polygon(hull, p); },
        [=](Point p) {
            // Lighter along the nose, so the ship reads as a solid shape, not a flat arrow.
            const double t = std::clamp(length(p - nose) / length_, 0.0, 1.0);
            return mix(rgb(0xe9fbff), rgb(0x3cc6f0), t);
        });
}

}  // namespace

void paint_icon(Canvas& canvas) {
    const double px = canvas.pixel();
    // Up to 32 px a trail of round dots would blur into grey; single pixels stay crisp.
    const bool tiny = canvas.size() <= 32;

    paint_background(canvas);

    const Point planet{0.40, 0.60};
    const double planet_radius = 0.25;
    paint_planet(canvas, planet, planet_radius);

    const Path path{{{{0.80, 0.72}, {0.88, 0.32}, {0.62, 0.10}, {0.22, 0.21}}}};
    const Point heading = normalised(path.control[1] - path.control[0]);

    // The trail: dots that grow and brighten towards the shot, at least a pixel and a half wide.
    const double spacing = std::max(0.075, 3.4 * px);
    std::vector<Point> dots = path.spaced(spacing);
    const Point head = dots.back();
    dots.pop_back();
    for (std::size_t i = 1; i < dots.size(); ++i) {
        const double t = static_cast<double>(i) / dots.size();
        const Colour colour = rgb(0xbfefff, 0.55 + 0.45 * t);
        if (tiny) {
            pixel_dot(canvas, dots[i], colour);
        } else {
            disc(canvas, dots[i], std::max(0.012 + 0.012 * t, 0.65 * px), colour);
        }
    }

    const double head_radius = std::max(0.045, 1.3 * px);
    glow(canvas, head, head_radius, head_radius * 2.4, rgb(0xfff2a8, 0.55));
    disc(canvas, head, head_radius, rgb(0xfffbe6));

    paint_ship(canvas, path.at(0) + heading * (tiny ? 0.02 : 0.0), heading, std::max(0.17, 4.5 * px));
}

}  // namespace icon
