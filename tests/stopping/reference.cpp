/*
 * Reads reference rows from a tab-separated table and compares each with the model. read_rows
 * skips blank lines, lines starting with '#' and the header line starting with "ion" and a tab,
 * then splits each remaining line into ion, target, energy, electronic and optional nuclear
 * stopping. compare turns the ion label and target name into an Ion and a Target, evaluates
 * StoppingCalculator at the row's energy and converts the result to MeV cm2/g. It then records
 * relative deviations and assigns a class, plus an electronic goal inside that class's range. Both
 * functions set the error text only on the paths that return nothing.
 */
#include "reference.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "stopping/element_data.h"
#include "stopping/target.h"

namespace velmor::stopping::reference {
namespace {

// Tries each Z from 1 to 92 in turn, so a symbol of a heavier element, or one spelled in a
// different case, yields nothing.
std::optional<int> z_of_symbol(const std::string& symbol) {
  for (int z = 1; z <= 92; ++z) {
    if (symbol == find_element(z)->symbol) return z;
  }
  return std::nullopt;
}

// The stoichiometry may be fractional; Air_dry passes mass fractions divided by atomic weights.
TargetElement element(int z, double stoich) {
  return TargetElement{z, stoich, find_element(z)->atomic_weight_u};
}

}  // namespace

// Only an unopenable file or a row of fewer than five cells yields nothing. A non-numeric energy
// or stopping cell makes std::stod throw instead.
std::optional<std::vector<Row>> read_rows(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot open " + path;
    return std::nullopt;
  }
  std::vector<Row> rows;
  std::string line;
  while (std::getline(in, line)) {
    // rfind with position 0 tests for a prefix, which is how the column header line is passed
    // over.
    if (line.empty() || line[0] == '#' || line.rfind("ion\t", 0) == 0) continue;
    std::vector<std::string> cells;
    std::stringstream ss(line);
    std::string cell;
    while (std::getline(ss, cell, '\t')) cells.push_back(cell);
    if (cells.size() < 5) {
      error = "short row: " + line;
      return std::nullopt;
    }
    Row r;
    r.ion = cells[0];
    r.target = cells[1];
    r.energy_mev = std::stod(cells[2]);
    r.electronic = std::stod(cells[3]);
    // An empty nuclear cell leaves nuclear unset, so compare computes no nuclear deviation for
    // that row.
    if (!cells[4].empty()) r.nuclear = std::stod(cells[4]);
    rows.push_back(r);
  }
  return rows;
}

std::optional<Comparison> compare(const Row& row, std::string& error) {
  Ion ion;
  if (row.ion == "p") {
    ion = {1, 1.007276};
  } else if (row.ion == "alpha") {
    ion = {2, 4.001506};
  } else {
    // Mass number and symbol, e.g. 12C: the reference energies are A x MeV/u.
    std::size_t i = 0;
    while (i < row.ion.size() && std::isdigit(static_cast<unsigned char>(row.ion[i]))) ++i;
    // For "12C" the digits stop at i = 2, leaving the symbol "C", which gives Z = 6.
    const std::optional<int> z = z_of_symbol(row.ion.substr(i));
    // A label with no leading mass number, such as "C" alone, is refused as well as an unknown
    // symbol.
    if (i == 0 || !z) {
      error = "unknown ion " + row.ion;
      return std::nullopt;
    }
    // The mass is the mass number as written, so "12C" gets 12 u.
    ion = {*z, std::stod(row.ion.substr(0, i))};
  }

  Target target;
  // The compound flag alone picks the compound class; Graphite and bare symbols count as elements.
  bool compound = true;
  if (row.target == "H2O_liquid") {
    target.elements = {element(1, 2), element(8, 1)};
  } else if (row.target == "Mylar") {
    target.elements = {element(6, 10), element(1, 8), element(8, 4)};
    target.density_g_cm3 = 1.40;
  } else if (row.target == "Polyethylene") {
    target.elements = {element(6, 1), element(1, 2)};
    target.density_g_cm3 = 0.94;
  } else if (row.target == "Kapton") {
    target.elements = {element(6, 22), element(1, 10), element(7, 2), element(8, 5)};
    target.density_g_cm3 = 1.42;
  } else if (row.target == "Air_dry") {
    // NIST dry air by mass: C 0.000124, N 0.755268, O 0.231781, Ar 0.012827.
    target.elements = {element(6, 0.000124 / 12.011), element(7, 0.755268 / 14.007),
                       element(8, 0.231781 / 15.999), element(18, 0.012827 / 39.95)};
    target.density_g_cm3 = 1.20479e-3;
  } else if (row.target == "Graphite") {
    target.elements = {element(6, 1)};
    target.density_g_cm3 = 1.70;
    compound = false;
  } else if (const std::optional<int> z = z_of_symbol(row.target)) {
    target.elements = {element(*z, 1)};
    compound = false;
  } else {
    error = "unknown target " + row.target;
    return std::nullopt;
  }

  const StoppingCalculator calc(ion, target);
  const Stopping s = calc.at(row.energy_mev * 1000.0);
  // For carbon the factor is 602.214076 / 12.011, about 50.14.
  const double to_mass = 602.214076 / target.mean_mass_u();  // eV/(1E15 at/cm2) -> MeV cm2/g

  Comparison c;
  c.row = row;
  c.model_electronic = s.electronic * to_mass;
  c.model_nuclear = s.nuclear * to_mass;
  // A model value 2% above the reference gives +0.02.
  c.electronic_deviation = c.model_electronic / row.electronic - 1.0;
  if (row.nuclear) c.nuclear_deviation = c.model_nuclear / *row.nuclear - 1.0;

  // The goals: electronic stopping per class and energy range; rows outside
  // every range carry no goal.
  const double mev_per_u = row.energy_mev / ion.mass_u;
  // Lets a row lying exactly on a range end, such as 0.5 MeV/u, count as inside despite rounding
  // in the division.
  constexpr double kSlack = 1e-9;
  if (compound) {
    if (mev_per_u >= 0.5 - kSlack) {
      c.cls = "compounds, 0.5 MeV/u and above";
      c.goal = 0.05;
    } else {
      c.cls = "compounds below 0.5 MeV/u";
    }
  } else if (ion.z == 1) {
    if (row.energy_mev >= 0.05 - kSlack) {
      c.cls = "protons in elements, 50 keV to 100 MeV";
      // Protons above 100 MeV keep this class but get no goal.
      if (row.energy_mev <= 100.0 + kSlack) c.goal = 0.02;
    } else {
      c.cls = "protons in elements, below 50 keV";
      c.goal = 0.05;
    }
  } else if (ion.z == 2) {
    c.cls = "alphas in elements, 0.3 to 8 MeV";
    // Alphas outside 0.3 to 8 MeV are classed here but carry no goal.
    if (row.energy_mev >= 0.3 - kSlack && row.energy_mev <= 8.0 + kSlack) c.goal = 0.03;
  } else if (mev_per_u >= 1.0 - kSlack) {
    c.cls = "heavy ions in elements, 1 to 30 MeV/u";
    if (mev_per_u <= 30.0 + kSlack) c.goal = 0.05;
  } else {
    c.cls = "heavy ions in elements, 0.1 to 1 MeV/u";
    // Heavy ions below 0.1 MeV/u are classed here but carry no goal.
    if (mev_per_u >= 0.1 - kSlack) c.goal = 0.10;
  }
  return c;
}

}  // namespace velmor::stopping::reference
