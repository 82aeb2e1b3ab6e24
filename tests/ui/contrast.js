.pragma library

// Colour checks of the screens' tests.

// The WCAG contrast ratio of two opaque colours.
function ratio(a, b) {
    const channel = v => v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4)
    const luminance = c => 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b)
    const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x)
    return (hi + 0.05) / (lo + 0.05)
}

// A colour laid over an opaque one, at the given extra opacity.
function over(top, back, opacity) {
    const a = top.a * (opacity === undefined ? 1 : opacity)
    return Qt.rgba(top.r * a + back.r * (1 - a), top.g * a + back.g * (1 - a), top.b * a + back.b * (1 - a), 1)
}

// Whether two colours are the same to within the rounding of 8-bit channels.
function near(a, b) {
    const tolerance = 2.5 / 255
    return Math.abs(a.r - b.r) < tolerance && Math.abs(a.g - b.g) < tolerance && Math.abs(a.b - b.b) < tolerance
}

// How many pixels of a grabbed image, inside the rectangle (x, y, width,
// height), are near the colour.
function count(image, rect, colour) {
    let found = 0
    for (let x = Math.max(0, Math.floor(rect.x)); x < Math.min(image.width, rect.x + rect.width); ++x) {
        for (let y = Math.max(0, Math.floor(rect.y)); y < Math.min(image.height, rect.y + rect.height); ++y)
            found += near(image.pixel(x, y), colour) ? 1 : 0
    }
    return found
}

// The leftmost and rightmost columns of a grabbed image, inside the
// rectangle, that hold a pixel near the colour; null when none does.
function span(image, rect, colour) {
    let found = null
    for (let x = Math.max(0, Math.floor(rect.x)); x < Math.min(image.width, rect.x + rect.width); ++x) {
        for (let y = Math.max(0, Math.floor(rect.y)); y < Math.min(image.height, rect.y + rect.height); ++y) {
            if (near(image.pixel(x, y), colour)) {
                found = { left: found ? found.left : x, right: x }
                break
            }
        }
    }
    return found
}

// Where something is drawn on the ground colour in a grabbed image, inside
// the rectangle: the outermost columns and rows (`left`, `right`, `top`,
// `bottom`) holding a pixel away from that colour, the blended edges of
// small text included; null when nothing is.
function inked(image, rect, ground) {
    let found = null
    for (let x = Math.max(0, Math.floor(rect.x)); x < Math.min(image.width, rect.x + rect.width); ++x) {
        for (let y = Math.max(0, Math.floor(rect.y)); y < Math.min(image.height, rect.y + rect.height); ++y) {
            if (near(image.pixel(x, y), ground))
                continue
            found = found === null ? { left: x, right: x, top: y, bottom: y }
                                   : { left: found.left, right: x, top: Math.min(found.top, y),
                                       bottom: Math.max(found.bottom, y) }
        }
    }
    return found
}

