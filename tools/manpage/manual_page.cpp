/*
 * Builds the text of a troff manual page from a fixed header, the option table and a fixed footer.
 * The table is walked twice, first for the options players use and then for the rest, with a
 * subheading between the two groups. Text from the table and the version are escaped on the way
 * in, while the header and footer are already troff source and go in as they stand.
 */
#include "tools/manpage/manual_page.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace manpage {

namespace {

// The options a player uses; every other option of the table is for headless runs and tests.
// An option missing here still gets into the page, under the headless heading.
constexpr std::array<std::string_view, 8> player_options{"--fullscreen", "--screen",       "--lang",    "--data-dir",
                                                         "--no-analytics", "--verbose", "--help", "--version"};

// The match is exact and includes the leading hyphens, so an option renamed in the table moves to
// the headless group until player_options is changed too.
bool is_player_option(std::string_view name) {
    return std::find(player_options.begin(), player_options.end(), name) != player_options.end();
}

// Text from the option table, made safe for troff: backslashes and minus signs are escaped
// (so that "--frames" stays two ASCII hyphens when copied), and a line never starts with a
// control character.
std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    // Only these two need the zero-width \& in front: a leading backslash or hyphen has already
    // become an escape by now.
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
    return out;
}

// Writes one tagged paragraph: the option in bold, its value name in italics, then the help text
// as a sentence.
void add_option(std::string& page, const engine::OptionSpec& spec) {
    if (spec.value_name.empty()) {
        page += ".TP\n.B " + escaped(spec.name) + "\n";
    } else {
        // .BI sets its arguments side by side without a gap, so the space sits inside the quotes:
        // a --frames option with value N gives .BI "\-\-frames " N.
        page += ".TP\n.BI \"" + escaped(spec.name) + " \" " + escaped(spec.value_name) + "\n";
    }
    std::string help = escaped(spec.help);
    // The cast is needed because toupper is undefined for negative char values. Help that starts
    // with an escape keeps its backslash, which has no upper case.
    if (!help.empty()) help.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(help.front())));
    // The full stop is added here, so help text that already ends in one would show two.
    page += help + ".\n";
}

// Goes into the page without passing through escaped(), so hyphens in option names are written \-
// by hand. The final line break matters too: the first option's .TP must start a line of its own.
constexpr std::string_view header = R"(.TH GRAVITY\-DUEL 6 "" "gravity\-duel @VERSION@" "Games"
.SH NAME
gravity\-duel \- space artillery between two ships and the planets that bend their shots
.SH SYNOPSIS
.B gravity\-duel
.RI [ options ]
.SH DESCRIPTION
.B gravity\-duel
is a space artillery game for one device. Two ships stand at the ends of a battlefield seen from
above; between them, planets pull every shot with their gravity. Aim by pressing and dragging,
release to fire. Play missions against the computer, train, duel a friend on the same screen, or
build scenarios of your own in the scenario editor.
.PP
The interface is in English or Spanish, after the system language or
.BR \-\-lang .
A value can also follow its option after an equals sign, as in
.BR \-\-frames=600 .
An unknown option or a bad value stops the game with a message that names it.
.SH OPTIONS
)";

// File names, exit codes and examples here do not come from the option table and have to be kept
// up to date by hand. When rewrapping, keep words such as .json away from the start of a line,
// where troff would read them as a request.
constexpr std::string_view footer = R"(.SH FILES
The game keeps its data in one folder: the folder given with
.BR \-\-data\-dir ,
otherwise
.IR $XDG_DATA_HOME/gravity\-duel/ ,
or
.I ~/.local/share/gravity\-duel/
when
.B XDG_DATA_HOME
is not set. The folder is made when it is missing. The .json files are each written whole to a
temporary file first and then put in place, so a crash or a full disk never leaves half a file.
.TP
.I Player_Settings.json
The ship class and colour of each player.
.TP
.I Player_Achivements.json
Mission progress: the missions reached and unlocked.
.TP
.I CustomGames.json
The scenarios made in the scenario editor.
.TP
.I analytics.jsonl
The game's analytics: one JSON object a line for each event (a scene start, a match result, a
button press), with its time, its name and its parameters.
.SH PRIVACY
Analytics stay on this machine. The game opens no network connection: events are only written to
.I analytics.jsonl
in the data folder, as plain text that can be read, kept or deleted at will. With
.B \-\-no\-analytics
the game records no events at all.
.SH ENVIRONMENT
.TP
.B XDG_DATA_HOME
Where the data folder goes, when it is an absolute path.
.TP
.B HOME
The data folder's default place when XDG_DATA_HOME is not set.
.TP
.B LANG
The system language (the other locale variables count too): Spanish when it is Spanish, English
otherwise.
.SH EXIT STATUS
.TP
.B 0
The game ended normally, or printed its help or version.
.TP
.B 1
Something failed while the game ran, such as a state dump that could not be written.
.TP
.B 2
The command line is wrong or the game could not start; the message on standard error says why.
.SH EXAMPLES
.TP
.B gravity\-duel \-\-fullscreen \-\-lang es
Play full screen, in Spanish.
.TP
.B gravity\-duel \-\-data\-dir /media/usb/gravity\-duel
Keep the profile and the scenarios on a removable drive.
.TP
.B gravity\-duel \-\-headless \-\-frames 600 \-\-seed 7 \-\-dump state.json
Run ten seconds of the game without a window and write its state as JSON.
)";

}  // namespace

std::string manual_page(std::span<const engine::OptionSpec> options, std::string_view version) {
    // The two literals join into .\" at the start of the line, which troff treats as a comment, so
    // readers of the formatted page do not see it.
    std::string page = "." "\\\" Generated from the game's option table at build time: change the options, not this file.\n";
    std::string top(header);
    // The 9 is the length of @VERSION@. The marker has to stay in the header, since replace throws
    // when find returns npos.
    top.replace(top.find("@VERSION@"), 9, escaped(version));
    page += top;
    for (const engine::OptionSpec& spec : options)
        if (is_player_option(spec.name)) add_option(page, spec);
    page += ".SS Headless and test options\n"
            "These run the real game without a window on a virtual screen, with frames back to back, "
            "so that tests and tools can drive it and read its state.\n";
    // The exact opposite of the first loop's test, so an option lands in one group or the other,
    // and both groups keep the table's order.
    for (const engine::OptionSpec& spec : options)
        if (!is_player_option(spec.name)) add_option(page, spec);
    page += footer;
    return page;
}

}  // namespace manpage
