// Writes a random input script for the soak run: pointer presses, drags and releases at random
// points of the screen and of the field, clicks on the widgets a dump of the game showed, keys
// (escape, [+], [-] among them), typed text and touches, on a random share of the frames.
//
//     gd_soak_script --frames N --seed S [--screen WxH] [--field 0|1] [--dump FILE]...
//
// The dumps (a document or JSON lines, as --dump and --dump-every write them) give the widget
// paths to click; without any, there are no clicks. Presses on field points (through the battle
// camera) come only with --field 1. Output: the script, on stdout.

#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json/json.hpp"
#include "engine/storage/storage.hpp"

namespace {

// The components a click can do something with.
bool is_clickable(const engine::Json& components) {
    if (!components.is_object()) return false;
    for (const char* type : {"Button", "Toggle", "TextField"})
        if (components.contains(type)) return true;
    return false;
}

void collect_paths(const engine::Json& dump, std::set<std::string>& paths) {
    if (!dump.is_object() || !dump.contains("objects") || !dump["objects"].is_array()) return;
    for (const engine::Json& object : dump["objects"]) {
        if (!object.is_object() || !object.contains("path") || !object["path"].is_string()) continue;
        if (object.contains("components") && is_clickable(object["components"]))
            paths.insert(object["path"].get<std::string>());
    }
}

// Every dump document or line of a file; a file that cannot be read adds nothing.
void read_dump(const std::string& file, std::set<std::string>& paths) {
    engine::Result<std::string> text = engine::Storage().read_text(file);
    if (!text) {
        std::fprintf(stderr, "gd_soak_script: %s\n", text.error().c_str());
        return;
    }
    if (engine::Result<engine::Json> whole = engine::parse_json(*text)) {
        collect_paths(*whole, paths);
        return;
    }
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);)
        if (engine::Result<engine::Json> one = engine::parse_json(line)) collect_paths(*one, paths);
}

const char* const keys[] = {"escape", "escape", "[+]", "[-]", "return", "backspace", "tab", "space", "a", "z", "1"};
const char* const texts[] = {"Mi escenario", "ñandú", "x", "Planeta ó 7", "a b", "😀", "abcdefghijklmnopqrstuvwxyz0123456789"};

}  // namespace

int main(int argc, char** argv) {
    long frames = 0;
    unsigned long seed = 1;
    int width = 1280;
    int height = 720;
    bool field_points = false;
    std::set<std::string> path_set;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        std::string value = argv[i + 1];
        if (option == "--frames") frames = std::strtol(value.c_str(), nullptr, 10);
        else if (option == "--seed") seed = std::strtoul(value.c_str(), nullptr, 10);
        else if (option == "--screen") std::sscanf(value.c_str(), "%dx%d", &width, &height);
        else if (option == "--dump") read_dump(value, path_set);
        else if (option == "--field") field_points = value == "1";
        else {
            std::fprintf(stderr, "gd_soak_script: unknown option %s\n", option.c_str());
            return 2;
        }
    }
    if (frames < 1 || argc % 2 == 0) {
        std::fprintf(stderr, "usage: gd_soak_script --frames N --seed S [--screen WxH] [--field 0|1] [--dump FILE]...\n");
        return 2;
    }
    const std::vector<std::string> paths(path_set.begin(), path_set.end());
    std::fprintf(stderr, "gd_soak_script: %zu widget paths to click\n", paths.size());

    std::mt19937_64 random(seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(random) < p; };
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    auto x = [&] { return std::uniform_int_distribution<int>(-20, width + 20)(random); };
    auto y = [&] { return std::uniform_int_distribution<int>(-20, height + 20)(random); };
    auto field = [&] { return std::uniform_real_distribution<double>(-45.0, 45.0)(random); };

    // A press lasts a few frames and may drag; at most one is held at a time.
    long release_at = 0;
    bool field_press = false;
    for (long frame = 1; frame <= frames; ++frame) {
        if (release_at != 0 && release_at <= frame) {
            if (field_press) std::printf("%ld field-up %.2f %.2f\n", frame, field(), field());
            else std::printf("%ld up %d %d\n", frame, x(), y());
            release_at = 0;
        } else if (release_at > frame && chance(0.5)) {
            if (field_press) std::printf("%ld field-move %.2f %.2f\n", frame, field(), field());
            else std::printf("%ld move %d %d\n", frame, x(), y());
        }
        if (!chance(0.15)) continue;
        switch (pick(10)) {
            case 0:
            case 1:
                if (release_at != 0) break;
                field_press = field_points && chance(0.4);
                if (field_press) std::printf("%ld field-down %.2f %.2f\n", frame, field(), field());
                else std::printf("%ld down %d %d\n", frame, x(), y());
                release_at = frame + 1 + static_cast<long>(pick(90));
                break;
            case 2:
            case 3:
            case 4:
                if (!paths.empty() && release_at == 0) std::printf("%ld click %s\n", frame, paths[pick(paths.size())].c_str());
                break;
            case 5:
            case 6: std::printf("%ld key %s\n", frame, keys[pick(std::size(keys))]); break;
            case 7: std::printf("%ld text %s\n", frame, texts[pick(std::size(texts))]); break;
            case 8: {
                int id = static_cast<int>(pick(3));
                std::printf("%ld touch %d down %d %d\n", frame, id, x(), y());
                if (frame + 2 <= frames) std::printf("%ld touch %d move %d %d\n", frame + 1, id, x(), y());
                if (frame + 3 <= frames) std::printf("%ld touch %d up %d %d\n", frame + 3, id, x(), y());
                frame += 3;
                break;
            }
            default: std::printf("%ld move %d %d\n", frame, x(), y()); break;
        }
    }
    return 0;
}
