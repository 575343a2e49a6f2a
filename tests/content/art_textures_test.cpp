#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/art/art_library.hpp"

namespace {

using content::art::art;

struct Stats {
    double mean_luminance = 0.0;
    double spread = 0.0;  // standard deviation of luminance
    double mean[3] = {0.0, 0.0, 0.0};
};

Stats stats_of(const engine::Texture& t) {
    Stats s;
    double sum2 = 0.0;
    const std::size_t n = static_cast<std::size_t>(t.width) * t.height;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t* p = &t.pixels[i * 4];
        double l = (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255.0;
        s.mean_luminance += l;
        sum2 += l * l;
        for (int c = 0; c < 3; ++c) s.mean[c] += p[c] / 255.0;
    }
    s.mean_luminance /= static_cast<double>(n);
    s.spread = std::sqrt(std::max(0.0, sum2 / static_cast<double>(n) - s.mean_luminance * s.mean_luminance));
    for (double& m : s.mean) m /= static_cast<double>(n);
    return s;
}

/// Mean absolute difference of two same-sized images, 0 to 1.
double difference(const engine::Texture& a, const engine::Texture& b) {
    double sum = 0.0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) sum += std::abs(int(a.pixels[i]) - int(b.pixels[i]));
    return sum / 255.0 / static_cast<double>(a.pixels.size());
}

}  // namespace

TEST(ArtTextures, EveryTextureHasItsSizeAndAPicture) {
    for (const auto& t : art().textures()) {
        SCOPED_TRACE(t->name);
        t->ensure_painted();
        ASSERT_GT(t->width, 0);
        ASSERT_GT(t->height, 0);
        ASSERT_EQ(t->pixels.size(), static_cast<std::size_t>(t->width) * t->height * 4);
        if (t->name == "White") continue;
        bool alpha_varies = false;
        for (std::size_t i = 3; i < t->pixels.size(); i += 4) alpha_varies |= t->pixels[i] != t->pixels[3];
        EXPECT_TRUE(stats_of(*t).spread > 0.01 || alpha_varies) << "blank texture";
    }
}

// What meshes wear is sampled alike: sides that are powers of two, as the planets' and hulls'
// are. A sprite of another size costs the driver a shader of its own, built in the middle of a
// battle the first time it shows (a trace, 145 ms on a software renderer).
TEST(ArtTextures, WhatMeshesWearHasSidesThatArePowersOfTwo) {
    const content::art::ArtLibrary& library = art();
    std::set<const engine::Texture*> flat;  // images on the interface, and the sky
    for (const auto& t : library.backgrounds) flat.insert(t.get());
    for (const auto& t : {library.life_icon, library.lock_overlay, library.color_button, library.window_plate,
                          library.filled_star, library.empty_star})
        flat.insert(t.get());
    auto power_of_two = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
    for (const auto& t : library.textures()) {
        if (flat.contains(t.get())) continue;
        EXPECT_TRUE(power_of_two(t->width) && power_of_two(t->height))
            << t->name << " is " << t->width << " × " << t->height;
    }
}

// Pictures on the interface are sampled alike too, as the widgets' texts are: no side a power
// of two. Else the first panel that shows one builds a shader of its own (a panel's plates, 75
// to 115 ms on a software renderer). The lock's veil is worn by a mesh as well, and so is not.
TEST(ArtTextures, WhatTheInterfaceShowsHasNoSideAPowerOfTwo) {
    const content::art::ArtLibrary& library = art();
    auto power_of_two = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
    for (const auto& t : {library.life_icon, library.color_button, library.window_plate, library.filled_star,
                          library.empty_star})
        EXPECT_FALSE(power_of_two(t->width) || power_of_two(t->height)) << t->name << " is " << t->width << " × " << t->height;
    for (const auto& t : library.backgrounds)
        EXPECT_FALSE(power_of_two(t->width) || power_of_two(t->height)) << t->name << " is " << t->width << " × " << t->height;
}

TEST(ArtTextures, BackgroundsAreDarkAndEachDifferent) {
    const auto& backgrounds = art().backgrounds;
    ASSERT_GE(backgrounds.size(), 7u);
    for (const auto& b : backgrounds) b->ensure_painted();
    for (std::size_t i = 0; i < backgrounds.size(); ++i) {
        SCOPED_TRACE(backgrounds[i]->name);
        EXPECT_EQ(backgrounds[i]->width, 1280);
        EXPECT_EQ(backgrounds[i]->height, 720);
        Stats s = stats_of(*backgrounds[i]);
        // Dark enough for ships, traces and texts to stand out; yet not an empty black.
        EXPECT_LT(s.mean_luminance, 0.08);
        EXPECT_GT(s.mean_luminance, 0.005);
        for (std::size_t j = 0; j < i; ++j) {
            Stats o = stats_of(*backgrounds[j]);
            double hue_shift = std::abs(s.mean[0] - o.mean[0]) + std::abs(s.mean[1] - o.mean[1]) +
                               std::abs(s.mean[2] - o.mean[2]);
            EXPECT_GT(hue_shift, 0.003) << "same tint as " << backgrounds[j]->name;
            EXPECT_GT(difference(*backgrounds[i], *backgrounds[j]), 0.005) << "same picture as " << backgrounds[j]->name;
        }
    }
}

TEST(ArtTextures, PlanetSurfacesWrapRoundWithoutASeam) {
    ASSERT_GE(art().planet_materials.size(), 4u);
    for (const auto& material : art().planet_materials) {
        auto& t = *material->texture("_MainTex");
        SCOPED_TRACE(t.name);
        t.ensure_painted();
        EXPECT_TRUE(t.repeat);
        // The first and last columns meet on the sphere: they must be as alike as neighbours.
        auto column_gap = [&](int a, int b) {
            double sum = 0.0;
            for (int y = 0; y < t.height; ++y)
                for (int c = 0; c < 3; ++c)
                    sum += std::abs(int(t.pixels[(std::size_t(y) * t.width + a) * 4 + c]) -
                                    int(t.pixels[(std::size_t(y) * t.width + b) * 4 + c]));
            return sum / (t.height * 3.0);
        };
        EXPECT_LT(column_gap(0, t.width - 1), 2.0 * column_gap(0, 1) + 4.0);
    }
}

TEST(ArtTextures, LibraryComesOutTheSameEveryTime) {
    content::art::ArtLibrary again = content::art::build_art_library();
    auto a = art().textures();
    auto b = again.textures();
    ASSERT_EQ(a.size(), b.size());
    // Painted in opposite orders: a lazy texture's pixels must not depend on what was painted before.
    for (const auto& t : a) t->ensure_painted();
    for (auto t = b.rbegin(); t != b.rend(); ++t) (*t)->ensure_painted();
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i]->pixels, b[i]->pixels) << a[i]->name;
    auto ma = art().meshes();
    auto mb = again.meshes();
    ASSERT_EQ(ma.size(), mb.size());
    for (std::size_t i = 0; i < ma.size(); ++i) EXPECT_EQ(ma[i]->positions, mb[i]->positions) << ma[i]->name;
}

TEST(ArtTextures, LargeTexturesWaitUntilTheirPixelsAreNeeded) {
    content::art::ArtLibrary library = content::art::build_art_library();
    std::vector<engine::TexturePtr> lazy = library.backgrounds;
    for (const auto& m : library.planet_materials) lazy.push_back(m->texture("_MainTex"));
    for (const auto& t : lazy) {
        SCOPED_TRACE(t->name);
        EXPECT_FALSE(t->painted());
        EXPECT_TRUE(t->pixels.empty());
    }
    // Painting one leaves the others waiting, and painting twice paints once.
    engine::Texture& first = *lazy.front();
    first.ensure_painted();
    const std::vector<std::uint8_t> once = first.pixels;
    first.ensure_painted();
    EXPECT_TRUE(first.painted());
    EXPECT_EQ(first.pixels, once);
    EXPECT_EQ(once.size(), static_cast<std::size_t>(first.width) * first.height * 4);
    for (std::size_t i = 1; i < lazy.size(); ++i) EXPECT_FALSE(lazy[i]->painted()) << lazy[i]->name;
}
