#pragma once
// Specification files (*.vmi): INI text, one specification per file.
#include <optional>
#include <string>
#include <vector>

#include "spec/spec_check.h"
#include "spec/specification.h"

namespace velmora {

class RefrigLib;

// Writes every entry in the order of the file format. Sections and entries
// this program does not know survive a save over an existing file. The new
// content is saved by SafeWriteFile (a failed or interrupted save leaves the
// previous file as it was; only regular files are written, through symbolic
// links). The refrigerant is written under the specification's own name, even
// one the refrigerant data file lacks, with its suction pressure from lib. Throws FileError
// "Unable to write to <path>: <why>...".
void WriteSpecFile(const Specification& spec, const RefrigLib& lib, const std::string& path);

// The same, for a file that must be new: refused when anything is at path by
// the time the file is put in place (two programs creating one name: one wins).
void CreateSpecFile(const Specification& spec, const RefrigLib& lib, const std::string& path);

// The text WriteSpecFile writes; the entries of an existing file at path that
// this program does not write are kept.
std::string SpecFileText(const Specification& spec, const RefrigLib& lib, const std::string& path);

// Reads the inputs of a specification file into spec and recalculates. Missing entries take their defaults; a missing file reads
// as all entries missing. Every entry is read, converted and checked as the
// window's edits check it before spec changes: an entry that is not a number,
// lies outside its range or is not a real air state throws FileError naming
// the file and the entry, and spec stays as it was. A loaded specification
// with problems (a winter ambient below the ADP) is taken; the problems are
// returned for the caller to show.
// Repeated sections and keys: the first wins. A refrigerant name the data
// file lacks is kept in spec (and so saved again) while R22 serves the
// calculation; warnings, when given, receives a line saying so.
std::vector<SpecProblem> ReadSpecFile(Specification& spec, const RefrigLib& lib, const std::string& path,
                                      std::vector<std::string>* warnings = nullptr);

// Values of a file beyond the inputs ReadSpecFile takes: the coolant named by
// "Coil Type", Two from "DT", and whether the airflow or the off-coil state
// is held when a new total duty is typed ("Airflow Held").
struct SpecFileExtras {
    std::optional<uint8_t> coolant;
    std::optional<double> dt;
    std::optional<bool> airflowHeld;
};
SpecFileExtras ReadSpecFileExtras(const std::string& path);

// The job a file defines, as every program opens it: a new specification,
// the file's inputs and its extras. Throws as ReadSpecFile does.
Specification LoadSpecFile(const RefrigLib& lib, const std::string& path,
                           std::vector<std::string>* warnings = nullptr);

}  // namespace velmora
