// Per-element data of the stopping model, embedded at build time from
// stopping/data/*.tsv (each file names its source in its header).
#ifndef VELMOR_STOPPING_ELEMENT_DATA_H_
#define VELMOR_STOPPING_ELEMENT_DATA_H_

namespace velmor::stopping {

struct ElementData {
  int z;
  const char* symbol;
  const char* name;
  double atomic_weight_u;
  // Mean excitation energy I in eV (ICRU 37/49 element values).
  double mean_excitation_ev;
  // ZBL target Fermi velocity in units of the Bohr velocity v0.
  double fermi_velocity;
  // ICRU 49 proton coefficients A1..A5 (Andersen-Ziegler form; energy in
  // keV/u, result in eV/(1E15 atoms/cm2)).
  double proton[5];
  // ICRU 49 helium coefficients A1..A5 (Ziegler form; alpha energy in MeV,
  // result in eV/(1E15 atoms/cm2)).
  double helium[5];
};

// The element with atomic number z, or nullptr when z is outside 1..92.
const ElementData* find_element(int z);

// Proton coefficients A1..A5 for graphite, elemental carbon as a solid
// target (same form as ElementData::proton; the carbon row of the element
// table serves carbon bound in compounds).
const double* graphite_proton_coefficients();

}  // namespace velmor::stopping

#endif  // VELMOR_STOPPING_ELEMENT_DATA_H_
