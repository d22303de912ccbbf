#!/usr/bin/env python3
"""Fits the moist-air correlations of src/core/psy (moist_air.h, saturation.cpp)
to the CoolProp HumidAir reference grids in tests/data/psychro (MIT-licensed
CoolProp 8.0.0 output; see the README there).

Volume, from the 101.325 kPa grid: at every tabled dry bulb the volume per kg
dry air is split into a second-virial mixture
    Z = 1 + P/(R T) * [(1-x)^2 B_aa + 2 x (1-x) B_aw + x^2 B_ww]
and the per-temperature values are smoothed into B = b0 + b1/T + b2/T^2.

Enthalpy, from the grids at 70, 84.556 and 101.325 kPa together:
    h = ha(t) + (P - P0) A_aa/Ma
        + W * (hv(t) + (P - P0) (2 A_aw - A_aa)/Mw + (phi(t) + k) * pv)
with A = B - T dB/dT from the virials above (the real-gas residual enthalpy of
the mixture), phi(t) the exponential form carried in moist_air.h, and ha (cubic,
no constant), hv (cubic) and the offset k fitted by least squares.

Enhancement factor: the logarithm of the reference's saturation pressure over
that of the IAPWS equations with Greenspan's factor (as in
fit_psychro_start.py) is fitted per branch as in saturation.cpp:
    water: sum_k a_k s^k + (P/100)(b0 + b1 s),              s = t/100
    ice:   water's at 0.01 °C + s (c0 + c1 s) + (P/100) d0 s, s = (t - 0.01)/100

Usage: fit_psychro.py [DIR]   (DIR holds coolprop_sat_101325.csv and
coolprop_low_pressure.csv; default tests/data/psychro)
"""
import collections
import csv
import os
import sys

import numpy as np

from fit_psychro_start import enhancement, join, ln_ice, ln_water

EPS = 18.015268 / 28.966
R = 8.314462618
MA = 28.966e-3
MW = 18.015268e-3
P0 = 101.325
T0 = 273.15
PHI = (-6.620547751, 1550.33836, 51338.10335)


def rows_of(path):
    return list(csv.DictReader(open(path)))


def fit_virials(rows):
    by_t = collections.defaultdict(list)
    for r in rows:
        by_t[float(r['Tdb_C'])].append(r)
    ts, baa, baw, bww = [], [], [], []
    for t in sorted(by_t):
        rs = by_t[t]
        w = np.array([float(r['W_kgkg']) for r in rs])
        p = np.array([float(r['P_Pa']) for r in rs])
        v = np.array([float(r['v_m3kg_dryair']) for r in rs])
        n = (1 / MA) * (1 + w / EPS)
        z = p * v / (n * R * (t + T0))
        x = (w / EPS) / (1 + w / EPS)
        bm = (z - 1) * R * (t + T0) / p * 1e6
        b = np.linalg.lstsq(np.vstack([(1 - x) ** 2, 2 * x * (1 - x), x ** 2]).T, bm, rcond=None)[0]
        ts.append(t); baa.append(b[0]); baw.append(b[1]); bww.append(b[2])
    ts = np.array(ts); tk = ts + T0
    inv = np.vstack([np.ones_like(tk), 1 / tk, 1 / tk ** 2]).T
    caa = np.linalg.lstsq(inv, np.array(baa), rcond=None)[0]
    caw = np.linalg.lstsq(inv, np.array(baw), rcond=None)[0]
    sel = ts >= -10  # B_ww is poorly determined where W is tiny
    cww = np.linalg.lstsq(inv[sel], np.log(-np.array(bww)[sel]), rcond=None)[0]
    return caa, caw, cww


def residual_a(c, T):
    """A = B - T dB/dT in m3/mol for B = c0 + c1/T + c2/T^2 (cm3/mol)."""
    return (c[0] + 2 * c[1] / T + 3 * c[2] / T ** 2) * 1e-6


def phi(t):
    iT = 1 / (max(t, -40.0) + T0)
    return -np.exp(PHI[0] + iT * (PHI[1] + iT * PHI[2]))


def fit_enthalpy(rows, caa, caw):
    X, y = [], []
    for r in rows:
        P = float(r['P_Pa']) / 1000; t = float(r['Tdb_C']); W = float(r['W_kgkg'])
        h = float(r['h_Jkg_dryair']) / 1000
        T = t + T0; pv = P * W / (EPS + W)
        aaa, aaw = residual_a(caa, T), residual_a(caw, T)
        known = (P - P0) * (aaa / MA + W * (2 * aaw - aaa) / MW) + W * phi(t) * pv
        X.append([t, t ** 2, t ** 3, W, W * t, W * t ** 2, W * t ** 3, W * pv])
        y.append(h - known)
    X = np.array(X); y = np.array(y)
    scale = np.abs(X).max(0)
    c = np.linalg.lstsq(X / scale, y, rcond=None)[0] / scale
    print(f"largest enthalpy residual {np.abs(X @ c - y).max():.4f} kJ/kg")
    return c


def ln_model_ps(t, P):
    ice = t < 0.01
    return (ln_ice(t) if ice else ln_water(t)) + enhancement(t, P, ice) + (join(P) if ice else 0)


def fit_enhancement(rows):
    water, ice = [], []
    for r in rows:
        P = float(r['P_Pa']) / 1000; t = float(r['Tdb_C']); rh = float(r['RH']); W = float(r['W_kgkg'])
        pv = P * W / (EPS + W)
        d = np.log(pv / rh) - ln_model_ps(t, P)
        (ice if t < 0.01 else water).append((t, P, d))
    w = np.array(water)
    s, p = w[:, 0] / 100, w[:, 1] / 100
    Xw = np.vstack([s ** k for k in range(5)] + [p, p * s]).T
    cw = np.linalg.lstsq(Xw, w[:, 2], rcond=None)[0]
    i = np.array(ice)
    s, p = (i[:, 0] - 0.01) / 100, i[:, 1] / 100
    at_triple = cw[0] + cw[1] * 1e-4 + cw[2] * 1e-8 + cw[3] * 1e-12 + cw[4] * 1e-16 + p * (cw[5] + cw[6] * 1e-4)
    Xi = np.vstack([s, s * s, p * s]).T
    ci = np.linalg.lstsq(Xi, i[:, 2] - at_triple, rcond=None)[0]
    print(f"largest ln(ps) residual: water {np.abs(Xw @ cw - w[:, 2]).max():.2g},"
          f" ice {np.abs(Xi @ ci + at_triple - i[:, 2]).max():.2g}")
    return cw, ci


def main(folder):
    sea = rows_of(os.path.join(folder, 'coolprop_sat_101325.csv'))
    low = rows_of(os.path.join(folder, 'coolprop_low_pressure.csv'))
    caa, caw, cww = fit_virials(sea)
    ch = fit_enthalpy(sea + low, caa, caw)
    cw, ci = fit_enhancement(sea + low)

    def show(name, c, unit):
        print(f"{name:10s} = {', '.join(f'{x:.10g}' for x in c)}  ({unit})")
    show('B_aa', caa, 'cm3/mol: 1, 1/T, 1/T^2')
    show('B_aw', caw, 'cm3/mol: 1, 1/T, 1/T^2')
    show('ln(-B_ww)', cww, 'cm3/mol: 1, 1/T, 1/T^2')
    show('h_a', ch[0:3], 'kJ/kg at P0: t, t^2, t^3')
    show('h_v', ch[3:7], 'kJ/kg at P0: 1, t, t^2, t^3')
    show('phi offset', ch[7:8], 'kJ/kg per kPa')
    show('corr water', cw[:5], 'ln: 1, s .. s^4')
    show('corr water P', cw[5:], 'ln per 100 kPa: 1, s')
    show('corr ice', ci[:2], 'ln: s, s^2')
    show('corr ice P', ci[2:], 'ln per 100 kPa: s')


if __name__ == '__main__':
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'tests', 'data', 'psychro'))
