#pragma once

#include <functional>
#include <vector>

namespace icon {

/// A point in canvas units: 0 to 1 across the canvas, y pointing down.
struct Point {
    double x = 0;
    double y = 0;
};

/// A colour with straight (not premultiplied) alpha, each channel 0 to 1.
struct Colour {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;
};

/// The part of the canvas a shape can touch, in canvas units; fills skip everything outside.
struct Box {
    Point min;
    Point max;
};

/// A square RGBA picture painted with anti-aliased shapes. Every fill measures, on a fixed grid
/// of sub-samples, how much of each pixel the shape covers and blends its colour over the
/// pixel by that much. Nothing depends on time or chance, so the same picture always gives the
/// same bytes.
class Canvas {
public:
    /// An empty (transparent) canvas of `size` x `size` pixels; `size` >= 1.
    explicit Canvas(int size);

    /// Side of the canvas in pixels.
    int size() const { return m_size; }
    /// One pixel in canvas units: small sizes use it to keep details at least a pixel wide.
    double pixel() const { return 1.0 / m_size; }

    /// Blends `colour` (evaluated at each pixel centre) over the pixels that `inside` covers,
    /// weighted by the covered fraction. Only pixels that meet `bounds` are visited.
    void fill(const Box& bounds, const std::function<bool(Point)>& inside,
              const std::function<Colour(Point)>& colour);

    /// The picture as 8-bit RGBA rows, top row first, straight alpha.
    std::vector<unsigned char> rgba8() const;

private:
    int m_size;
    /// Premultiplied, so that blending is a plain "over".
    std::vector<Colour> m_pixels;
};

}  // namespace icon
