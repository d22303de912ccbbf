/*
 * Builds velmora-cli's help from fixed text. Each detail paragraph is a constant written once.
 * Commands() pairs each command's usage lines with the paragraphs that concern it, so a shared
 * paragraph such as the units one is reached from several commands by pointer. HelpText joins all
 * usage lines, then every paragraph once in kAllDetails' order. CommandHelpText gives one
 * command's usage and only its own paragraphs. Both begin with the same header carrying the
 * program version.
 */
#include "command_help.h"

#include "common/version.h"

namespace velmora::cli {
namespace {

// The first line of both help texts; the version is taken from FileVersionText on each call, so
// the header and the --version output come from the same source.
std::string header() {
    return "Velmora " + FileVersionText() + " - airconditioning specification manager, command line\n";
}

// The mode table has no entry for 6, 20 to 24 or 27. As an example of the letter form, t is db and
// f is rh, so "tf" names the pair db,rh, which is mode 3, and "ft" names the same pair with rh
// typed first.
constexpr const char* kPsyDetails =
    "psy: P in kPa; MODE names the pair X1, X2 (held units: degC, kJ/kg, kg/kg,\n"
    "fraction, kPa, kg/m3):\n"
    "   0 db,wb   1 db,ha   2 db,wa   3 db,rh   4 db,td   5 db,pv   7 db,ro\n"
    "   8 wb,ha   9 wb,wa  10 wb,rh  11 wb,td  12 wb,pv  13 wb,ps  14 wb,ro\n"
    "  15 ha,wa  16 ha,rh  17 ha,td  18 ha,pv  19 ha,ps\n"
    "  25 wa,rh  26 wa,ps  28 rh,td  29 rh,pv  30 rh,ps  31 td,ps  32 pv,ps\n"
    "  or the moist air state tool's letters of the pair, X1 and X2 in their order:\n"
    "  t db, b wb, h ha, w wa, f rh, d td, v pv, s ps, r ro (\"tf\" = mode 3, \"ft\" too\n"
    "  with rh first)\n"
    "--batch reads lines \"P X1 X2 MODE\" and writes\n"
    "  pa,db,wb,ha,wa,rh,td,pv,ps,ro,cp,status,va,mu,z,cond\n"
    "  (va specific volume m3/kg dry air, mu degree of saturation, z altitude of pa, m;\n"
    "  cond 1 where the pair is ill-conditioned: a change of either value by half a\n"
    "  unit in its last shown place moves the dry or wet bulb by more than 0.1 K)\n"
    "--json writes the state as one JSON object with \"status\" and \"illConditioned\"\n";

// Listed under both new and edit in Commands(), and printed once in the whole help.
constexpr const char* kSaveDetails =
    "new and edit save only to a regular file; they never overwrite a file that\n"
    "is not a Velmora specification. edit -o saves over an existing specification.\n";

// Given only to report; the IP note at its end overlaps kUnitsDetails, which report also receives.
constexpr const char* kReportDetails =
    "report: the specification's report as text (a dry coil is named, with why),\n"
    "  its clipboard block, or every value as JSON (\"DryCoil\", \"DryCoilReason\",\n"
    "  the latent duty \"Ql\"; a value without a number, such as the heat ratio of a\n"
    "  coil doing no work, is null).\n"
    "report --pdf: the printed report, text and psychrometric chart, as a PDF\n"
    "  file (runs velmora-report-pdf from the program's folder; no display needed).\n"
    "report --html OUT, --csv OUT: the same report as an HTML page (without the\n"
    "  chart) or as CSV (the air-state table and the coil schedule); --csv - writes\n"
    "  the CSV to standard output. Neither replaces a Velmora specification.\n"
    "  With --units ip the text, PDF, HTML and CSV show IP units (the duty in\n"
    "  MBh and tons, the water flow in US gpm, the pipe by NPS and DN).\n";

// Used by edit and by sweep, whose FIELD is one of these fields, so a field added here is
// documented for both commands.
constexpr const char* kEditDetails =
    "edit fields: Barometer, Ambient, SetPoint, AirFlow, FreshAir, ADP, BF,\n"
    "  OnCoil, OffCoil, TotalDuty, WaterIn (air states as db/wb text), WaterDT\n"
    "  (water outlet less inlet, K: the duty is held, the water flow follows) and\n"
    "  Suction (degC: on a direct-expansion coil the coolant temperature, the\n"
    "  rise held; on a chilled-water coil only the suction state kept).\n";

// Only compare receives this paragraph; its data-file option lives in kCasesDataDetails, which
// compare and sweep share.
constexpr const char* kCompareDetails =
    "compare: one column per job, one row per input and result (kPa, degC,\n"
    "  m3/s, kg/s, kW, kg/kg, fractions), then each job's difference to the\n"
    "  reference job (the first, or --reference FILE) absolute and in per cent\n"
    "  (none where the reference is 0). --csv and --tsv give every number as\n"
    "  --json does (12 significant digits); an empty cell has no number. The\n"
    "  check's warnings of each job go to standard error.\n";

// Shared by compare and sweep; the calculators name the same option in kSharedDataDetails instead.
constexpr const char* kCasesDataDetails =
    "compare and sweep: --refrigerant-data FILE for the suction pressure (default:\n"
    "  the installation's Common Files folder).\n";

// Worked range: FROM 20, TO 30 and N 6 give the steps 20, 22, 24, 26, 28 and 30, because both ends
// are included.
constexpr const char* kSweepDetails =
    "sweep: FIELD is one of the edit fields; N values from FROM to TO, both\n"
    "  included, each step the edit \"edit --set FIELD=value\" makes of FILE (the\n"
    "  file itself is not changed). An air state sweeps its dry bulb at its own\n"
    "  humidity ratio, so \"Set\" shows the db/wb text each step took. A step the\n"
    "  edit refuses is kept, marked refused with the reason (as text: the reasons\n"
    "  follow the table, by step). N is 1 to 100000. With --units ip FROM and TO\n"
    "  are in the field's IP unit, and the table's headers name each unit.\n"
    "  FIELD DesignPercentile (with --weather YEAR.epw, an EPW or TMY3 file) sweeps\n"
    "  the exceedance in % (above 0, below 100): each step's ambient is the\n"
    "  year's cooling design dry bulb at it with the mean coincident wet bulb\n"
    "  (N is 1 to 1000 there).\n";

// Only climate receives this paragraph, and in the whole help it follows psy's paragraph because
// of its place in kAllDetails.
constexpr const char* kClimateDetails =
    "climate: an EnergyPlus EPW or NREL TMY3 file of one year of hours; prints the\n"
    "  dry bulb exceeded in 0.4, 1 and 2 % of the hours with its mean coincident\n"
    "  wet bulb; the wet bulb (evaporation), the dew point with its humidity ratio\n"
    "  (dehumidification) and the enthalpy exceeded in 0.4, 1 and 2 % of the hours,\n"
    "  each with its mean coincident dry bulb (hours within 0.5 K, or 1 kJ/kg, of\n"
    "  the value); the 0.4 % heating dry bulb, wind, extremes and the mean daily\n"
    "  range of the hottest month (typical-year values), and whether the file\n"
    "  passes the screening for implausible data.\n";

// Given to duty, airflow, water and refrig. The pipe command does not receive it, although pipe
// also takes --units and --pipe-table.
constexpr const char* kCalcDetails =
    "Calculators (duty, airflow, water, refrig) open on a specification as the\n"
    "window's dialogs do, then apply their options in the order given, each as\n"
    "if typed into the dialog's field. CALC is any of:\n"
    "  --spec FILE.vmi       the specification (default: a new one)\n"
    "  --set FIELD=VALUE     edit a field of it first, as edit does (repeatable)\n"
    "  -o OUT.vmi            accept the result into it and write OUT.vmi\n"
    "  --json                one JSON object instead of the table\n"
    "  --units si|ip         values typed and printed in SI or IP\n"
    "Units: kW, fraction, m3/s, kg/s, m/s, kg/(m2 s), degC, l/s, kPa.\n";

// Only the duty command receives this paragraph.
constexpr const char* kDutyDetails =
    "duty: the total is held until --sensible is given; --shr then moves the\n"
    "  other duty.\n";

// Only the water command receives this paragraph.
constexpr const char* kWaterDetails =
    "water: the duty follows each edit, or with --hold-duty the\n"
    "  flow (or, for --flow, the outlet) follows instead; the duty is inlet minus\n"
    "  outlet (negative for a cooling coil, whose water warms). The pipe shown is\n"
    "  the one chosen for the final flow.\n";

// Only the pipe command receives this paragraph.
constexpr const char* kPipeDetails =
    "pipe: the size whose largest flow is the smallest above 99 % of FLOW; the\n"
    "  table's leading comment states the sizing criterion.\n";

// Only the refrig command receives this paragraph.
constexpr const char* kRefrigDetails =
    "refrig: NAME defaults to the specification's refrigerant; T in degC, P in kPa\n"
    "  absolute. T is the dew point (the vapour) and P its pressure; a blend's\n"
    "  liquid boils from its bubble point at P (the glide), and its latent heat is\n"
    "  taken at P. -o takes the suction state into a direct-expansion\n"
    "  specification; a chilled-water one is refused unless --direct-expansion\n"
    "  makes its coil a direct-expansion coil. A state outside the range of the\n"
    "  refrigerant's data is computed with a warning.\n";

// Shared by duty, airflow, water, pipe and refrig.
constexpr const char* kSharedDataDetails =
    "Shared data: --refrigerant-data FILE, --pipe-table FILE (default: the\n"
    "  installation's Common Files folder).\n";

// Only the location command receives this paragraph.
constexpr const char* kLocationDetails =
    "location: NAME matches any part of a place name, without regard to case;\n"
    "  lists database, region, altitude (m) and design values (degC), n/a where\n"
    "  there are none (null in JSON). DIR holds Regions.idx and +All.wdb (default:\n"
    "  the \"Common Files\" folder beside the program's folder). Exit status 1 when\n"
    "  no place matches.\n";

// Given to every command except new and edit. By the formula it states, 50 kJ/kg reads as 50 /
// 2.326 + 7.68, about 29.18 Btu/lb, and 0 kJ/kg reads as 7.68 Btu/lb.
constexpr const char* kUnitsDetails =
    "--units si|ip: the values printed, and those typed, in SI (the default) or in\n"
    "  IP: degF, psia (psy's P, vapour and refrigerant pressures), inHg (the\n"
    "  report's barometer), ft, cfm, lb/hr, MBh, gr/lb, Btu/lb, US gpm, NPS pipe\n"
    "  sizes. IP enthalpy is counted from dry air at 0 degF: h(Btu/lb) =\n"
    "  h(kJ/kg) / 2.326 + 7.68. JSON is always SI and names each member's unit\n"
    "  in its \"units\" object; the clipboard block is always SI.\n";

// The whole help's order of the paragraphs.
constexpr const char* kAllDetails[] = {kPsyDetails,   kClimateDetails,    kSaveDetails,      kReportDetails,
                                       kEditDetails,  kCalcDetails,       kDutyDetails,      kWaterDetails,
                                       kPipeDetails,  kRefrigDetails,     kSharedDataDetails, kLocationDetails,
                                       kCompareDetails, kSweepDetails,    kCasesDataDetails, kUnitsDetails};

}  // namespace

// Each details entry holds pointers to the literals above, so a paragraph listed under several
// commands is stored once. The pointers stay valid for the whole run.
const std::vector<CommandHelp>& Commands() {
    // A function-local static is built on the first call only, and every later call returns the
    // same vector. Its order sets the order of the usage lines in HelpText.
    static const std::vector<CommandHelp> c = {
        {"psy",
         "  velmora-cli psy P X1 X2 MODE [--csv|--json]\n"
         "                                          one moist-air state\n"
         "  velmora-cli psy --altitude M X1 X2 MODE [--csv|--json]\n"
         "                                          the same at the standard pressure of altitude M (m)\n"
         "  velmora-cli psy --batch                 states from standard input, one CSV line each\n"
         "  (each also with --units si|ip)\n",
         {kPsyDetails, kUnitsDetails}},
        {"new",
         "  velmora-cli new FILE.vmi [--force]      write the default specification; --force\n"
         "                                          replaces an existing specification\n",
         {kSaveDetails}},
        {"report",
         "  velmora-cli report FILE.vmi [--clipboard | --json | --pdf OUT.pdf | --html OUT | --csv OUT|-]\n"
         "                         [--units si|ip]  report, clipboard block, JSON, PDF, HTML or CSV\n",
         {kReportDetails, kUnitsDetails}},
        {"edit",
         "  velmora-cli edit FILE.vmi --set FIELD=VALUE ... [-o OUT.vmi]\n"
         "                                          edit fields as the window does, then save\n",
         {kEditDetails, kSaveDetails}},
        {"compare",
         "  velmora-cli compare A.vmi B.vmi ... [--reference A.vmi] [--json | --csv | --tsv]\n"
         "                      [--units si|ip]     jobs side by side, differences to a reference\n",
         {kCompareDetails, kCasesDataDetails, kUnitsDetails}},
        {"sweep",
         "  velmora-cli sweep FILE.vmi FIELD FROM TO N [--json | --csv | --tsv] [--units si|ip]\n"
         "                    [--weather YEAR.epw]\n"
         "                                          one input in N steps, a table of the results\n",
         {kSweepDetails, kEditDetails, kCasesDataDetails, kUnitsDetails}},
        {"climate",
         "  velmora-cli climate FILE [--json] [--units si|ip]\n"
         "                                          place and design values of a weather file\n",
         {kClimateDetails, kUnitsDetails}},
        {"duty",
         "  velmora-cli duty [--sensible QS] [--total QT] [--shr R] [CALC]\n"
         "                                          sensible duty, total duty and heat ratio\n",
         {kCalcDetails, kDutyDetails, kSharedDataDetails, kUnitsDetails}},
        {"airflow",
         "  velmora-cli airflow [--inlet-volume Q] [--outlet-volume Q] [--mass M]\n"
         "                      [--velocity V] [--flux G] [CALC]\n"
         "                                          the coil airflow in five forms\n",
         {kCalcDetails, kSharedDataDetails, kUnitsDetails}},
        {"water",
         "  velmora-cli water [--inlet T] [--outlet T] [--flow L] [--hold-duty]\n"
         "                    [--pipe-table FILE] [CALC]\n"
         "                                          chilled water against its duty, pipe size\n",
         {kCalcDetails, kWaterDetails, kSharedDataDetails, kUnitsDetails}},
        {"pipe",
         "  velmora-cli pipe FLOW | --list [--pipe-table FILE] [--json] [--units si|ip]\n"
         "                                          steel pipe size for a water flow (l/s, or gpm)\n",
         {kPipeDetails, kSharedDataDetails, kUnitsDetails}},
        {"refrig",
         "  velmora-cli refrig [--list] [--json]    the refrigerants of the data file\n"
         "  velmora-cli refrig [NAME] [--temp T | --pressure P] [--direct-expansion]\n"
         "                     [CALC]              saturated vapour state and properties\n",
         {kCalcDetails, kRefrigDetails, kSharedDataDetails, kUnitsDetails}},
        {"location",
         "  velmora-cli location NAME [--json] [--locations-dir DIR] [--units si|ip]\n"
         "                                          places whose name contains NAME\n",
         {kLocationDetails, kUnitsDetails}},
    };
    return c;
}

// Puts every command's usage first, then the two general lines, then each paragraph of kAllDetails
// once. A paragraph shared by several commands therefore appears once here, unlike in
// CommandHelpText.
std::string HelpText() {
    std::string t = header() + "\nUsage:\n";
    for (const CommandHelp& c : Commands()) t += c.usage;
    t += "  velmora-cli COMMAND --help              help on one command\n"
         "  velmora-cli --help | --version\n";
    // Every paragraph already ends in "\n", so the extra "\n" in front of each one leaves exactly
    // one empty line between paragraphs.
    for (const char* d : kAllDetails) t += std::string("\n") + d;
    return t;
}

// Searches by exact, case-sensitive name, and the first entry that matches wins.
std::string CommandHelpText(const std::string& name) {
    for (const CommandHelp& c : Commands()) {
        if (name != c.name) continue;
        std::string t = header() + "\nUsage:\n" + c.usage;
        // The paragraphs come in the entry's own order, so sweep shows its own paragraph before
        // the shared edit paragraph.
        for (const char* d : c.details) t += std::string("\n") + d;
        return t;
    }
    // The empty string tells the caller that no such command exists. Help for a real command is
    // never empty, because it always starts with the non-empty header.
    return {};
}

}  // namespace velmora::cli
