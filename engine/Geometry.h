#pragma once
// Points, sizes and colours of the scene graph. Coordinates are in points with
// the origin at the bottom left; y grows upwards.
#include <cstdint>

struct SPoint
{
    float x = 0.0f;
    float y = 0.0f;

    SPoint operator+(const SPoint& o) const { return { x + o.x, y + o.y }; }
    SPoint operator-(const SPoint& o) const { return { x - o.x, y - o.y }; }
    SPoint operator*(float f) const { return { x * f, y * f }; }
    bool operator==(const SPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const SPoint& o) const { return !(*this == o); }
};

struct SSize
{
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const SSize& o) const { return width == o.width && height == o.height; }
    bool operator!=(const SSize& o) const { return !(*this == o); }
};

struct SColor
{
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    bool operator==(const SColor& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const SColor& o) const { return !(*this == o); }
};
