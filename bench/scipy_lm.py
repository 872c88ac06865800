#!/usr/bin/python3
"""The first fit of case (b) by SciPy's MINPACK Levenberg-Marquardt, for a
side-by-side comparison with the engine's first call on the same core.

Not part of the test suite.  The analysis comes from the engine's own
scenario, written by tolv_first_call --dump, so both fit the same points
from the same start values:

    build-rel/bin/tolv_first_call 1 --dump /tmp/case_b.txt
    TOLV_THREADS=1 taskset -c 2 build-rel/bin/tolv_first_call 5
    taskset -c 2 /usr/bin/python3 bench/scipy_lm.py /tmp/case_b.txt

The model is the engine's monomer-dimer model with the factors of the
scenario (concentration factor 1, no non-ideality, N2 = 2):
    FX = D_j + exp(g1) + exp(2 g1 + Ln K2),  g1 = sigma SF_j (XI - X0_j) + Ln A_j
with X0_j the XI of set j's first point; the residual is (Y - FX) / weight.
By default MINPACK's lmder is given the analytic Jacobian; --numeric lets
lmdif form it by forward differences instead.
"""

import os
import sys
import time

# One core: no BLAS threads competing for it.
for var in ("OMP_NUM_THREADS", "OPENBLAS_NUM_THREADS", "MKL_NUM_THREADS"):
    os.environ.setdefault(var, "1")

import numpy as np  # noqa: E402
from scipy.optimize import least_squares  # noqa: E402


def read_case(path):
    sets, points = {}, []
    common = None
    with open(path, encoding="ascii") as f:
        for line in f:
            fields = line.split()
            if fields[0] == "S":
                sets[int(fields[1])] = tuple(float(v) for v in fields[2:5])
            elif fields[0] == "G":
                common = (float(fields[1]), float(fields[2]))
            elif fields[0] == "P":
                points.append((int(fields[1]), float(fields[2]), float(fields[3]), float(fields[4])))
    return sets, common, np.array(points)


class Model:
    def __init__(self, sets, points):
        self.nsets = len(sets)
        self.j = points[:, 0].astype(int) - 1
        self.xi = points[:, 1]
        self.y = points[:, 2]
        self.w = points[:, 3]
        sf = np.array([sets[j + 1][0] for j in range(self.nsets)])
        x0 = np.array([self.xi[self.j == j][0] for j in range(self.nsets)])
        self.dx = sf[self.j] * (self.xi - x0[self.j])
        self.rows = np.arange(len(self.y))

    def split(self, p):
        n = self.nsets
        return p[:n], p[n:2 * n], p[2 * n], p[2 * n + 1]

    def species(self, p):
        d, ln_a, ln_k2, sigma = self.split(p)
        g1 = sigma * self.dx + ln_a[self.j]
        return d, np.exp(g1), np.exp(2.0 * g1 + ln_k2)

    def residuals(self, p):
        d, c1, c2 = self.species(p)
        return (self.y - (d[self.j] + c1 + c2)) / self.w

    def jacobian(self, p):
        n = self.nsets
        _, c1, c2 = self.species(p)
        dg1 = (c1 + 2.0 * c2) / self.w
        jac = np.zeros((len(self.y), 2 * n + 2))
        jac[self.rows, self.j] = -1.0 / self.w
        jac[self.rows, n + self.j] = -dg1
        jac[:, 2 * n] = -c2 / self.w
        jac[:, 2 * n + 1] = -dg1 * self.dx
        return jac


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    numeric = "--numeric" in argv[2:]
    sets, (ln_k2, sigma), points = read_case(argv[1])
    model = Model(sets, points)
    start = np.concatenate([[sets[j + 1][1] for j in range(model.nsets)],
                            [sets[j + 1][2] for j in range(model.nsets)], [ln_k2, sigma]])
    jac = "2-point" if numeric else model.jacobian
    wall, cpu = time.perf_counter(), time.process_time()
    fit = least_squares(model.residuals, start, jac=jac, method="lm")
    wall, cpu = time.perf_counter() - wall, time.process_time() - cpu
    dof = len(model.y) - len(start)
    print(f"scipy least_squares lm ({'forward differences' if numeric else 'analytic Jacobian'}): "
          f"{wall * 1e3:.1f} ms, cpu {cpu * 1e3:.1f} ms, evaluations {fit.nfev}, status {fit.status}")
    print(f"variance {2.0 * fit.cost / dof:.10g}, degrees of freedom {dof}, "
          f"sigma {fit.x[-1]:.6f}, Ln K2 {fit.x[-2]:.6f}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
