.pragma library

// A picture the fake service can serve: the screens' tests give every picture
// their cards name, so the runner meets no warning of a failed load, unless
// the failure is what a test is about.

// An 8 × 8 PNG, base64.
var png = "iVBORw0KGgoAAAANSUhEUgAAAAgAAAAICAYAAADED76LAAAAEklEQVR4nGM4YaPxHx9mGBkKAH4RisHbjBw6AAAAAElFTkSuQmCC"

// Serves the picture at `path` of the fake service.
function serve(fakeService, path) {
    fakeService.answerBytes("GET", path, png, "image/png")
}
