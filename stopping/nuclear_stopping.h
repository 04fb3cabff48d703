// Nuclear stopping by the ZBL universal interatomic potential (Ziegler,
// Biersack and Littmark 1985).
//
//   epsilon = 32.53 M2 E / (Z1 Z2 (M1 + M2) (Z1^0.23 + Z2^0.23)),  E in keV
//   Sn(eps) = ln(1 + 1.1383 eps) / (2 (eps + 0.01321 eps^0.21226 + 0.19593 eps^0.5))
//             for eps <= 30, ln(eps) / (2 eps) above
//   S = Sn(eps) * zbl_reduced_factor  in eV/(1E15 atoms/cm2)
//
// Example: a 10 keV proton in aluminium: 0.1826 eV/(1E15 atoms/cm2)
// (4.07 MeV cm2/g; NIST PSTAR has 4.49).
#ifndef VELMOR_STOPPING_NUCLEAR_STOPPING_H_
#define VELMOR_STOPPING_NUCLEAR_STOPPING_H_

namespace velmor::stopping {

struct Collision {
  int z1;
  double m1_u;
  int z2;
  double m2_u;
};

// eV/(1E15 atoms/cm2) per reduced stopping unit:
// 8.462 Z1 Z2 M1 / ((M1 + M2)(Z1^0.23 + Z2^0.23)).
double zbl_reduced_factor(const Collision& c);
double zbl_reduced_energy(const Collision& c, double energy_kev);
// Reduced nuclear stopping at reduced energy eps (0 for eps <= 0).
double zbl_reduced_nuclear(double eps);
// Nuclear stopping cross-section in eV/(1E15 atoms/cm2); 0 at zero energy.
double nuclear_stopping(const Collision& c, double energy_kev);

// The same with the collision's constants worked out once, for tables.
class NuclearStopping {
 public:
  explicit NuclearStopping(const Collision& c)
      : factor_(zbl_reduced_factor(c)), eps_per_kev_(zbl_reduced_energy(c, 1.0)) {}
  double at(double energy_kev) const { return factor_ * zbl_reduced_nuclear(eps_per_kev_ * energy_kev); }

 private:
  double factor_;
  double eps_per_kev_;
};

}  // namespace velmor::stopping

#endif  // VELMOR_STOPPING_NUCLEAR_STOPPING_H_
