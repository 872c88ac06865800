// Writes the example scans of examples/: synthetic sedimentation-equilibrium
// runs in the instruments' radial-scan text layout (a description line, an
// "R ..." run line, then one "radius concentration [error]" line per point),
// made from the engine's own model so that a fit recovers the parameters
// listed in examples/README.md.
//
//   tolv_make_examples [output folder]      (default: the current folder)
//
// The noise is Gaussian from a fixed seed per file, drawn with our own
// Box-Muller step on mt19937 output, so every platform writes the same bytes.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

namespace {

// One scan: a data set of the self-association model
//   FX = DeltaY + exp(g1) + exp(g2),
//   g1 = Ln A + sigma * SF * (X - X0)   (B = 0, so the concentrations are explicit),
//   g2 = N2 * g1 + Ln K2 + (N2 - 1) * ln CF   (CF = 1),
// with X = r^2 / 2 and X0 the XI of the first point.
struct Scan {
  const char* file;
  const char* description;
  int cell;
  int rpm;
  int elapsed_seconds;
  int wavelength_nm;
  double speed_factor;  // (rpm / 20000)^2
  double sigma;         // per cm^2 of XI at 20000 rpm
  double ln_a;
  double ln_k2;         // -infinity: no dimer
  double n2;
  double delta_y;
  double r_first, r_last, r_step;  // cm
  double noise_sd;
  std::uint32_t seed;
  bool error_column;  // absorbance scans carry a third, error column
  bool crlf;
};

constexpr double kNoDimer = -INFINITY;

const Scan kScans[] = {
    {"monomer_dimer_20k.dat", "Example monomer-dimer, 20000 rpm, interference (synthetic)", 1, 20000, 86400, 675,
     1.0, 0.8, -1.8, 0.5, 2.0, 0.02, 6.80, 7.10, 0.001, 0.005, 1001, false, false},
    {"monomer_dimer_25k.dat", "Example monomer-dimer, 25000 rpm, interference (synthetic)", 1, 25000, 129600, 675,
     1.5625, 0.8, -2.5, 0.5, 2.0, 0.01, 6.80, 7.10, 0.001, 0.005, 1002, false, false},
    {"monomer_dimer_30k.dat", "Example monomer-dimer, 30000 rpm, interference (synthetic)", 1, 30000, 172800, 675,
     2.25, 0.8, -3.6, 0.5, 2.0, -0.01, 6.80, 7.10, 0.001, 0.005, 1003, false, false},
    {"monomer_abs_18k.dat", "Example single species, 18000 rpm, absorbance 280 nm (synthetic)", 2, 18000, 90000, 280,
     1.0, 1.0, -2.0, kNoDimer, 2.0, 0.01, 6.90, 7.20, 0.002, 0.004, 1004, true, true},
};

// A standard normal deviate; the uniform draws avoid 0 so the logarithm is finite.
class Gaussian {
 public:
  explicit Gaussian(std::uint32_t seed) : gen_(seed) {}
  double next() {
    if (has_spare_) {
      has_spare_ = false;
      return spare_;
    }
    const double u1 = (static_cast<double>(gen_()) + 0.5) / 4294967296.0;
    const double u2 = (static_cast<double>(gen_()) + 0.5) / 4294967296.0;
    const double radius = std::sqrt(-2.0 * std::log(u1));
    const double angle = 2.0 * 3.14159265358979323846 * u2;
    spare_ = radius * std::sin(angle);
    has_spare_ = true;
    return radius * std::cos(angle);
  }

 private:
  std::mt19937 gen_;
  double spare_ = 0.0;
  bool has_spare_ = false;
};

double model_concentration(const Scan& s, double xi, double xi0) {
  const double g1 = s.ln_a + s.sigma * s.speed_factor * (xi - xi0);
  double c = s.delta_y + std::exp(g1);
  if (std::isfinite(s.ln_k2)) c += std::exp(s.n2 * g1 + s.ln_k2);
  return c;
}

// omega^2 t of the run line, in rad^2/s.
double omega2t(const Scan& s) {
  const double omega = 2.0 * 3.14159265358979323846 * s.rpm / 60.0;
  return omega * omega * s.elapsed_seconds;
}

bool write_scan(const Scan& s, const std::string& folder) {
  const std::string path = folder + "/" + s.file;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  const char* eol = s.crlf ? "\r\n" : "\n";
  std::fprintf(f, "%s%s", s.description, eol);
  std::fprintf(f, "R %d 20.0 %d %07d %.4E %d 1%s", s.cell, s.rpm, s.elapsed_seconds, omega2t(s), s.wavelength_nm,
               eol);

  Gaussian noise(s.seed);
  const int points = static_cast<int>(std::lround((s.r_last - s.r_first) / s.r_step)) + 1;
  const double xi0 = 0.5 * s.r_first * s.r_first;
  for (int i = 0; i < points; ++i) {
    const double r = s.r_first + i * s.r_step;
    // The file holds the radius to four decimals; the model uses that same radius.
    char radius[32];
    std::snprintf(radius, sizeof radius, "%.4f", r);
    const double written_r = std::stod(radius);
    const double xi = 0.5 * written_r * written_r;
    const double c = model_concentration(s, xi, xi0) + s.noise_sd * noise.next();
    if (s.error_column)
      std::fprintf(f, "%s %10.5f %10.5f%s", radius, c, s.noise_sd, eol);
    else
      std::fprintf(f, "%s %10.5f%s", radius, c, eol);
  }
  const bool ok = std::fclose(f) == 0;
  if (ok) std::printf("%s: %d points\n", path.c_str(), points);
  return ok;
}

// The list file names the three speeds of the monomer-dimer run, one path per
// line ended by CR LF, as the program writes list files.
bool write_list(const std::string& folder) {
  const std::string path = folder + "/monomer_dimer.lst";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  for (const Scan& s : kScans)
    if (std::isfinite(s.ln_k2)) std::fprintf(f, "%s\r\n", s.file);
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : ".";
  bool ok = true;
  for (const Scan& s : kScans) ok = write_scan(s, folder) && ok;
  ok = write_list(folder) && ok;
  return ok ? 0 : 1;
}
