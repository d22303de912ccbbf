#pragma once
// The refrigerant library: every refrigerant of the data file "RefLib8.rdf",
// read once when the library is made and never changed after, looked up by
// name. There is no current refrigerant: each caller names the one it means.
// Without a data file the built-in R22 still serves.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "refrig/refrigerant.h"

namespace velmora {

class RefrigLib {
public:
    // dataFile: full path of "RefLib8.rdf"; a missing or unusable file leaves
    // the built-in R22 and says so in DataFileStatus. Empty: no file at all.
    explicit RefrigLib(std::string dataFile);
    ~RefrigLib();
    RefrigLib(const RefrigLib&) = delete;
    RefrigLib& operator=(const RefrigLib&) = delete;

    // The named refrigerant (a section of the data file, matched without
    // regard to case; R22 is built in when the file lacks it). A name that is
    // not available throws CalcError ("unknown refrigerant <name>...").
    const Refrigerant& Fluid(const std::string& name) const;
    // The named refrigerant, or R22 (the file's, else the built-in) for a name that is not
    // available (a specification keeps such a name and is computed on R22;
    // UnknownNameWarning says so).
    const Refrigerant& FluidOrR22(const std::string& name) const;
    // The name a lookup of name finds under: the data file's spelling of
    // its section, "R22" for the built-in or an unknown name.
    std::string ResolvedName(const std::string& name) const;
    const Refrigerant& BuiltIn() const { return *builtIn_; }

    // True when the data file has a section of that name (ignoring case).
    bool Contains(const std::string& name) const;
    // True when Fluid(name) finds it: a section of the data file, or R22.
    bool IsAvailable(const std::string& name) const;
    // Why the data file gives no refrigerants ("The refrigerant data file ...
    // is missing: only the built-in R22 is available..."); empty when it was read.
    const std::string& DataFileStatus() const;
    // "unknown refrigerant <name>: using R22 for the calculation..." for a
    // name that is not available.
    std::string UnknownNameWarning(const std::string& name) const;
    // The section names, sorted without regard to case.
    const std::vector<std::string>& RefrigNames() const { return names_; }
    const std::string& DataFile() const { return file_; }

private:
    const Refrigerant* find(const std::string& name) const;

    std::string file_;
    std::string problem_;
    std::vector<std::string> names_;
    // Keyed by the section name in upper case.
    std::map<std::string, std::unique_ptr<const Refrigerant>> fluids_;
    std::unique_ptr<const Refrigerant> builtIn_;
};

}  // namespace velmora
