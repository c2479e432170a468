/*
 * Turns the arguments of KORVEXP into Options and holds the French usage text. The arguments are
 * read once from left to right, and the first wrong one ends the reading with its reason in error.
 * A repeated --disk or --out replaces the earlier value. --help only sets a flag, so a wrong
 * argument after it still makes the command line fail.
 */
#include "command_line.h"

#include <charconv>

namespace korvexp {

// The defaults and exit codes told here repeat those of Options and ExitCode and have to change
// with them.
const std::string_view kUsage =
    "Usage : KORVEXP.EXE [--csv|--html] [--disk N] [--out FICHIER] [REPERTOIRE]\n"
    "\n"
    "Exporte le catalogue KORVANE du répertoire du programme REPERTOIRE (par défaut\n"
    "le répertoire courant) : KORVANE.IDX et les fichiers d'index de ses disques,\n"
    "lus sans jamais être modifiés.\n"
    "\n"
    "  --csv          tableau CSV (RFC 4180, UTF-8, une ligne par fichier) ; par défaut\n"
    "  --html         page HTML autonome : sommaire des disques, une table par répertoire\n"
    "  --disk N       le seul disque numéro N (1 pour le premier du catalogue)\n"
    "  --out FICHIER  écrit dans FICHIER au lieu de la sortie standard\n"
    "  --help         affiche cette aide\n"
    "\n"
    "Codes de sortie : 0 catalogue exporté ; 1 fichiers d'index endommagés, nommés sur\n"
    "la sortie d'erreur et ignorés, le reste exporté ; 2 ligne de commande incorrecte ;\n"
    "3 rien d'exporté (catalogue introuvable, disque absent, écriture impossible).\n";

namespace {

bool ParseDisk(std::string_view text, int& disk) {
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, disk);
    // at == end refuses trailing text: "12a" stops at the "a". 0 is refused because it means all
    // disks in Options. disk may already hold the refused number when this returns false.
    return ec == std::errc{} && at == end && disk >= 1 && disk <= 65535;
}

}  // namespace

bool ParseCommandLine(std::span<const std::string_view> args, Options& options, std::string& error) {
    options = Options{};
    bool formatGiven = false, dirGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // Takes the next argument whatever it looks like, so "--out --csv" names a file "--csv".
        // Advancing i keeps the main loop from reading the value again as an argument.
        auto value = [&](std::string_view& v) {
            if (i + 1 >= args.size()) {
                error = "l'option " + std::string(arg) + " attend une valeur";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h" || arg == "/?") {
            options.help = true;
        } else if (arg == "--csv" || arg == "--html") {
            Format format = arg == "--csv" ? Format::Csv : Format::Html;
            // The same format twice is accepted. Without formatGiven, a lone --html would seem to
            // clash with the default, Csv.
            if (formatGiven && format != options.format) {
                error = "--csv et --html s'excluent";
                return false;
            }
            options.format = format;
            formatGiven = true;
        } else if (arg == "--disk") {
            if (!value(v)) return false;
            if (!ParseDisk(v, options.disk)) {
                error = "numéro de disque incorrect : " + std::string(v);
                return false;
            }
        } else if (arg == "--out") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--out attend un nom de fichier";
                return false;
            }
            options.out = v;
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "option inconnue : " + std::string(arg);
            return false;
        } else if (dirGiven) {
            error = "un seul répertoire de programme : " + std::string(arg);
            return false;
        } else {
            // A lone "-" also ends here, as an option needs more than one character.
            options.programDir = arg;
            dirGiven = true;
        }
    }
    return true;
}

}  // namespace korvexp
