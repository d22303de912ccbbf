#!/usr/bin/env python3
"""Fits the start of the saturation-temperature solver of
src/core/psy/saturation.cpp, from the IAPWS equations alone (no reference data
needed: the solver's Newton step on the full equations fixes the answer).

For y = ln(p / kPa), per branch (liquid water 0.01..100 °C, ice -100..0.01 °C):
  u(y)  = 1/T (K) of the pure saturation pressure,
  a(y)  = Greenspan's alpha at that temperature,
  g(y)  = Greenspan's beta / pure saturation pressure (1/kPa) there,
so that the enhancement exponent of saturated vapour at pressure pv is close to
  E = a (1 - pv/P) + g (P - pv),  and the start is T = 1 / u(ln pv - E).
Prints the coefficients and the largest start error over 60..130 kPa.

Usage: fit_psychro_start.py
"""
import numpy as np

TC = 647.096


def ln_water(t):
    T = t + 273.15
    tau = 1 - T / TC
    s = np.sqrt(tau)
    S = (tau * (-7.85951783 + 1.84408259 * s)
         + tau ** 3 * (-11.7866497 + 22.6807411 * s - 15.9618719 * tau)
         + 1.80122502 * tau ** 7.5)
    return np.log(22064.0) + TC / T * S


def ln_ice(t):
    th = (t + 273.15) / 273.16
    S = (-0.212144006e2 * th ** 0.333333333e-2 + 0.273203819e2 * th ** 0.120666667e1
         - 0.610598130e1 * th ** 0.170333333e1)
    return np.log(0.611657) + S / th


def greenspan(t, ice):
    u = np.clip(t, -100, 100)
    if ice:
        a = 3.64449e-4 + u * (2.93631e-5 + u * (4.88635e-7 + u * 4.36543e-9))
        b = np.exp(-1.07271e1 + u * (7.61989e-2 + u * (-1.74771e-4 + u * 2.46721e-6)))
    else:
        a = 3.53624e-4 + u * (2.93228e-5 + u * (2.61474e-7 + u * 8.57538e-9))
        b = np.exp(-1.07588e1 + u * (6.32529e-2 + u * (-2.53591e-4 + u * 6.33784e-7)))
    return a, b


def enhancement(t, P, ice):
    e = np.exp(ln_ice(t) if ice else ln_water(t))
    a, b = greenspan(t, ice)
    return np.clip(a * (1 - e / P) + b * (P / e - 1), 0, 1)


def join(P):
    t = 0.01
    return (enhancement(t, P, False) + ln_water(t)) - (enhancement(t, P, True) + ln_ice(t))


def main():
    fits = {}
    for name, f, lo, hi, ice, deg in (('water', ln_water, 0.01, 100, False, 7), ('ice', ln_ice, -100, 0.01, True, 5)):
        t = np.linspace(lo, hi, 40001)
        y = f(t)
        a, b = greenspan(t, ice)
        cu = np.polynomial.polynomial.polyfit(y, 1 / (t + 273.15), deg)
        ca = np.polynomial.polynomial.polyfit(y, a, 5)
        cg = np.polynomial.polynomial.polyfit(y, b / np.exp(y), 6)
        fits[name] = (cu, ca, cg, y.min(), y.max())
        print(f"{name}: ln p {y.min():.10g} .. {y.max():.10g}")
        for label, c in (('u', cu), ('a', ca), ('g', cg)):
            print(f"  {label} =", ', '.join(f'{x:.10g}' for x in c))
    worst = 0
    for P in (60.0, 80.0, 101.325, 130.0):
        for ice, lo, hi in ((True, -100, 0.009), (False, 0.011, 100)):
            t = np.linspace(lo, hi, 4001)
            lnps = (ln_ice(t) if ice else ln_water(t)) + enhancement(t, P, ice) + (join(P) if ice else 0)
            pv = np.exp(lnps)
            ok = pv < 0.95 * P
            cu, ca, cg, ylo, yhi = fits['ice' if ice else 'water']
            y = np.log(pv)
            pol = np.polynomial.polynomial.polyval
            E = pol(y, ca) * (1 - pv / P) + pol(y, cg) * (P - pv) + (join(P) if ice else 0)
            t0 = 1 / pol(y - E, cu) - 273.15
            err = np.abs(t0 - t)[ok]
            print(f"  P {P}, {'ice' if ice else 'water'}: largest start error {err.max():.2g} K at {t[ok][err.argmax()]:.4g} C")
            worst = max(worst, err.max())
    print(f"largest start error: {worst:.2g} K")


if __name__ == '__main__':
    main()
