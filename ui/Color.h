#pragma once

#include <cstdint>

// A background colour: either one of the desktop's own colours or a fixed
// red-green-blue value for a verdict.
struct TColor {
    enum class Kind : uint8_t { InfoBackground, WindowBackground, Rgb };
    Kind kind = Kind::WindowBackground;
    uint8_t Red = 0, Green = 0, Blue = 0;

    friend bool operator==(const TColor&, const TColor&) = default;
};

inline constexpr TColor RgbColor(uint8_t red, uint8_t green, uint8_t blue)
{
    return TColor{TColor::Kind::Rgb, red, green, blue};
}

// The tooltip colours of the desktop, used by the read-only fields.
inline constexpr TColor clInfoBk{TColor::Kind::InfoBackground};
// The ordinary colour of an editable field.
inline constexpr TColor clWindow{TColor::Kind::WindowBackground};
inline constexpr TColor clGreen = RgbColor(0, 128, 0);
inline constexpr TColor clYellow = RgbColor(255, 255, 0);
inline constexpr TColor clRed = RgbColor(255, 0, 0);
inline constexpr TColor clBlue = RgbColor(0, 0, 255);
