#include "reference.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "stopping/element_data.h"
#include "stopping/target.h"

namespace velmor::stopping::reference {
namespace {

std::optional<int> z_of_symbol(const std::string& symbol) {
  for (int z = 1; z <= 92; ++z) {
    if (symbol == find_element(z)->symbol) return z;
  }
  return std::nullopt;
}

TargetElement element(int z, double stoich) {
  return TargetElement{z, stoich, find_element(z)->atomic_weight_u};
}

}  // namespace

std::optional<std::vector<Row>> read_rows(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot open " + path;
    return std::nullopt;
  }
  std::vector<Row> rows;
  std::string line;
  while (std::getline(in, line)) {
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
    const std::optional<int> z = z_of_symbol(row.ion.substr(i));
    if (i == 0 || !z) {
      error = "unknown ion " + row.ion;
      return std::nullopt;
    }
    ion = {*z, std::stod(row.ion.substr(0, i))};
  }

  Target target;
  bool compound = true;
  if (row.target == "H2O_liquid") {
    target.elements = {element(1, 2), element(8, 1)};
  } else if (row.target == "Mylar") {
    target.elements = {element(6, 10), element(1, 8), element(8, 4)};
  } else if (const std::optional<int> z = z_of_symbol(row.target)) {
    target.elements = {element(*z, 1)};
    compound = false;
  } else {
    error = "unknown target " + row.target;
    return std::nullopt;
  }

  const StoppingCalculator calc(ion, target);
  const Stopping s = calc.at(row.energy_mev * 1000.0);
  const double to_mass = 602.214076 / target.mean_mass_u();  // eV/(1E15 at/cm2) -> MeV cm2/g

  Comparison c;
  c.row = row;
  c.model_electronic = s.electronic * to_mass;
  c.model_nuclear = s.nuclear * to_mass;
  c.electronic_deviation = c.model_electronic / row.electronic - 1.0;
  if (row.nuclear) c.nuclear_deviation = c.model_nuclear / *row.nuclear - 1.0;

  const double mev_per_u = row.energy_mev / ion.mass_u;
  if (compound) {
    if (mev_per_u > 0.5) {
      c.cls = "compounds above 0.5 MeV/u";
      c.goal = 0.05;
    } else {
      c.cls = "compounds up to 0.5 MeV/u";
      c.goal = 0.30;
    }
  } else if (ion.z == 1) {
    c.cls = "protons in elements";
    if (row.energy_mev >= 0.01 - 1e-9 && row.energy_mev <= 100.0 + 1e-9) c.goal = 0.02;
  } else if (ion.z == 2) {
    c.cls = "alphas in elements";
    if (row.energy_mev >= 0.5 - 1e-9 && row.energy_mev <= 8.0 + 1e-9) c.goal = 0.03;
  } else {
    c.cls = "heavier ions in elements";
    c.goal = 0.10;
  }
  return c;
}

}  // namespace velmor::stopping::reference
