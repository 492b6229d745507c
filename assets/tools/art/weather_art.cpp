// Rain: a thin falling streak, bright at its head, and the small soft droplet that splashes
// up where water is struck.
#include "pieces.h"
#include "shapes.h"

namespace art {

void AddWeather(ArtBook& book) {
    using namespace shapes;
    const Color water{0.78f, 0.87f, 1.0f};

    Canvas drop(12, 60);
    Shape streak = Tapered({6, 7}, {6, 56}, 2.3f, 0.5f);
    drop.Paint(streak,
               [=](Vec p) { return WithAlpha(water, 0.15f + 0.7f * Clamp01((56 - p.y) / 49)); });
    drop.Fill(Circle({6, 7.5f}, 2.0f), WithAlpha({0.92f, 0.96f, 1.0f}, 0.9f));

    Canvas splash(24, 24);
    splash.Fill(Circle({12, 12}, 4), WithAlpha(water, 0.5f), 10);
    splash.Fill(Circle({12, 12}, 3), WithAlpha({0.95f, 0.98f, 1.0f}, 0.95f), 2);

    book.sheets.push_back({"sprites/rain.png",
                           {{"rain.drop", std::move(drop)}, {"rain.splash", std::move(splash)}},
                           2});
}

}  // namespace art
