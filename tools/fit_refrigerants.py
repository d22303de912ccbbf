#!/usr/bin/python3
"""Builds data/RefLib8.rdf, the refrigerant data file, from the CoolProp
reference tables (saturation, superheat and scalars per refrigerant), and
writes the fit error of every coefficient list to tools/fit_report.txt.

Run with Debian's python3 (python3-numpy, python3-scipy):

    tools/fit_refrigerants.py ../shared/data/refrigerants data/RefLib8.rdf tools/fit_report.txt

Reduced-temperature forms, which the program uses where a section has them
(T and Tc in K, theta = 1 - T/Tc, Tc = TCrit; pressures in Pa, enthalpies in J/kg):
  dpx, bpx  ln p = c0 + (Tc/T)(c1 th + c2 th^1.5 + c3 th^2.5 + c4 th^5)   dew, bubble pressure
  lhx, vhx  h = c0 + c1 th^(1/3) + c2 th^(2/3) + c3 th + c4 th^2 + c5 th^3  liquid (bubble), vapour (dew)
  lvx       rho_liq = c0 + c1 th^(1/3) + c2 th^(2/3) + c3 th + c4 th^2      kg/m3
  vvx       ln v_vap = c0 + c1 th^(1/3) + c2 th^(2/3) + c3 th^(4/3) + c4 th^3 + c5 th^6
They are linear in their coefficients and fitted by least squares.

Classic forms (T in °C), kept for programs that predate the reduced forms:
  dp, bp   ln p = dp0 + dp1 / (T + dp2)                dew and bubble pressure
  lh       h_liq = lh0 + lh1 T + lh2 T^2 + lh3 T^3
  vh       h_vap = vh0 + vh1 T + vh2 T^2 + vh3 T^3 + vh4; vh4 is the offset
           between the IIR reference of the tables (h_liq = 200 kJ/kg at 0 °C)
           and the reference the base polynomial is fitted in, the saturated
           liquid at -40 °C (h = 0 there), i.e. vh4 = h_liq(-40 °C)
  vv       v_vap = exp(vv0 + vv1 / (T + 273.15)) (vv2 + vv3 T + vv4 T^2 + vv5 T^3), vv2 = 1
  lv       v_liq = lv0 + lv1 T + lv2 T^2 + lv3 T^3
Both:
  sh       superheated vapour: h = base(Ts) (1 + F) + vh4, base = h_vap(Ts) - vh4,
           F = d (sh0 + sh1 d + sh2 Ts + sh3 d Ts + sh4 Ts^2 + sh5 d Ts^2), d = T - Ts
  cl, cv   cp of saturated liquid and vapour, J/(kg K): quartic in T
  ul, uv   viscosity of saturated liquid and vapour, µPa s: cubic in T
  kl, kv   thermal conductivity of saturated liquid and vapour, mW/(m K): cubic in T
  th, sv, ic, sc  not derivable from these tables: written as zeros

The fitted range TMin..TMax runs from -60 °C (or the first tabled
temperature) to the lower of 70 °C and T_critical - 3 K, narrowed where the
reduced forms miss the saturation pressures by more than 0.5 % or the latent
heat by more than 0.5 % and 1 kJ/kg. The latent heat is checked at constant
pressure: the vapour at its dew point T less the liquid at its bubble point at
the dew-point pressure of T (for a blend a colder liquid than the table row's).
"""
import csv
import json
import math
import os
import sys

import numpy as np
from scipy.interpolate import CubicSpline
from scipy.optimize import least_squares, minimize

P_TOL = 0.005          # saturation pressure, relative
L_TOL = 0.005          # latent heat, relative ...
L_ABS = 1000.0         # ... or J/kg, whichever is looser
T_HI = 70.0            # °C, the highest temperature fitted
TC_MARGIN = 3.0        # K below the critical point, where the forms stop
T_LO = -60.0           # °C
P_EXP = [1.0, 1.5, 2.5, 5.0]
H_EXP = [1 / 3, 2 / 3, 1.0, 2.0, 3.0]
LV_EXP = [1 / 3, 2 / 3, 1.0, 2.0]
VV_EXP = [1 / 3, 2 / 3, 4 / 3, 3.0, 6.0]

ORDER = ["R12", "R22", "R32", "R123", "R134a", "R152a", "R290", "R404A", "R407A", "R407C",
         "R410A", "R448A", "R449A", "R454B", "R502", "R507A", "R513A", "R600", "R600a",
         "R717", "R744", "R1234yf", "R1234ze(E)", "R1270"]

# CO2 has no normal boiling point: it sublimes at 1 atm. The sublimation
# temperature is the figure engineers quote in its place.
TBOIL_FALLBACK = {"R744": -78.46}


def read_table(path):
    with open(path) as f:
        rows = list(csv.DictReader(f))
    cols = {}
    for k in rows[0]:
        cols[k] = np.array([float(r[k]) if r[k] != "" else np.nan for r in rows])
    return cols


def fit_antoine(t, p):
    y = np.log(p)

    def resid(c):
        return c[0] + c[1] / (t + c[2]) - y

    best = None
    for c2 in np.arange(150.0, 400.0, 10.0):
        a = np.vstack([np.ones_like(t), 1 / (t + c2)]).T
        ab = np.linalg.lstsq(a, y, rcond=None)[0]
        err = np.sum((a @ ab - y) ** 2)
        if best is None or err < best[0]:
            best = (err, [ab[0], ab[1], c2])
    c = least_squares(resid, best[1], x_scale=[10, 1000, 100]).x
    # polish for the largest relative error
    c = minimize(lambda c: np.max(np.abs(np.expm1(resid(c)))), c, method="Nelder-Mead",
                 options={"xatol": 1e-10, "fatol": 1e-12, "maxiter": 20000}).x
    return list(c)


def antoine(c, t):
    return np.exp(c[0] + c[1] / (t + c[2]))


def poly(c, t):
    return sum(ci * t ** i for i, ci in enumerate(c))


def polyfit(t, y, deg):
    ok = np.isfinite(y)
    if ok.sum() < deg + 2:
        return None
    return list(np.polynomial.polynomial.polyfit(t[ok], y[ok], deg))


def rel_err(fit, ref):
    ok = np.isfinite(ref) & (ref != 0)
    e = (fit[ok] - ref[ok]) / ref[ok]
    return float(np.max(np.abs(e))), float(math.sqrt(np.mean(e ** 2)))


def fit_vv(t, v):
    tk = t + 273.15
    y = np.log(v)
    a = np.vstack([np.ones_like(t), 1 / tk]).T
    c01 = np.linalg.lstsq(a, y, rcond=None)[0]

    def model(c):
        p = 1 + c[2] * t + c[3] * t ** 2 + c[4] * t ** 3
        return c[0] + c[1] / tk + np.log(np.abs(p))

    c = least_squares(lambda c: model(c) - y, [c01[0], c01[1], 0, 0, 0], x_scale=[1, 100, 1e-3, 1e-5, 1e-7]).x
    return [c[0], c[1], 1.0, c[2], c[3], c[4]]


def vv_eval(c, t):
    return np.exp(c[0] + c[1] / (t + 273.15)) * (c[2] + c[3] * t + c[4] * t ** 2 + c[5] * t ** 3)


def theta(t, tc):
    return 1 - (t + 273.15) / (tc + 273.15)


def basis(th, exps):
    return np.vstack([np.ones_like(th)] + [th ** e for e in exps]).T


def p_basis(t, tc):
    th = theta(t, tc)
    return np.vstack([np.ones_like(t)] + [(tc + 273.15) / (t + 273.15) * th ** e for e in P_EXP]).T


def lstsq(a, y):
    return list(np.linalg.lstsq(a, y, rcond=None)[0])


def p_eval(c, t, tc):
    return np.exp(p_basis(t, tc) @ np.array(c))


def h_eval(c, t, tc):
    return basis(theta(t, tc), H_EXP) @ np.array(c)


def p_invert(c, p, tc, lo, hi):
    """The temperature where the pressure form gives p (ln p rises with T)."""
    grid = np.linspace(lo, hi, 40001)
    t = np.interp(np.log(p), np.log(p_eval(c, grid, tc)), grid)
    for _ in range(3):  # Newton on the interpolated start
        h = 1e-4
        f = np.log(p_eval(c, t, tc)) - np.log(p)
        df = (np.log(p_eval(c, t + h, tc)) - np.log(p_eval(c, t - h, tc))) / (2 * h)
        t = t - f / df
    return t


def reference_latent(tab, t):
    """Latent heat at the dew-point pressure of t: h_vap(dew, t) less h_liq at
    the bubble point of that pressure, interpolated in ln p_bubble."""
    lnpb = np.log(tab["p_bubble_Pa"])
    h_liq = CubicSpline(lnpb, tab["h_liq_Jkg"])
    t_of = CubicSpline(lnpb, tab["T_C"])
    pd = np.interp(t, tab["T_C"], tab["p_dew_Pa"])
    ok = np.log(pd) >= lnpb[0]
    return np.interp(t, tab["T_C"], tab["h_vap_Jkg"]) - h_liq(np.log(pd)), t_of(np.log(pd)), ok


def fit_reduced(tab, tc, tmin, tmax):
    sel = (tab["T_C"] >= tmin - 1e-9) & (tab["T_C"] <= tmax + 1e-9)
    t = tab["T_C"][sel]
    f = {
        "dpx": lstsq(p_basis(t, tc), np.log(tab["p_dew_Pa"][sel])),
        "bpx": lstsq(p_basis(t, tc), np.log(tab["p_bubble_Pa"][sel])),
        "lhx": lstsq(basis(theta(t, tc), H_EXP), tab["h_liq_Jkg"][sel]),
        "vhx": lstsq(basis(theta(t, tc), H_EXP), tab["h_vap_Jkg"][sel]),
        "lvx": lstsq(basis(theta(t, tc), LV_EXP), 1 / tab["v_liq_m3kg"][sel]),
        "vvx": lstsq(basis(theta(t, tc), VV_EXP), np.log(tab["v_vap_m3kg"][sel])),
    }
    if np.array_equal(tab["p_dew_Pa"], tab["p_bubble_Pa"]):
        f["bpx"] = list(f["dpx"])  # a pure fluid: one line, so no glide at all
    return sel, t, f


def check_reduced(tab, tc, sel, t, f):
    """Largest errors of the reduced forms over the fitted rows."""
    e = {}
    e["dew pressure"] = np.max(np.abs(p_eval(f["dpx"], t, tc) / tab["p_dew_Pa"][sel] - 1))
    e["bubble pressure"] = np.max(np.abs(p_eval(f["bpx"], t, tc) / tab["p_bubble_Pa"][sel] - 1))
    ref, _, ok = reference_latent(tab, t)
    tb = t if f["bpx"] == f["dpx"] else p_invert(f["bpx"], p_eval(f["dpx"], t, tc), tc, t[0] - 30, tc - 1e-6)
    model = h_eval(f["vhx"], t, tc) - h_eval(f["lhx"], tb, tc)
    e["latent"] = np.max(np.abs(model / ref - 1)[ok])
    e["latent abs"] = np.max(np.abs(model - ref)[ok])
    e["latent miss"] = np.max((np.abs(model - ref) / np.maximum(L_TOL * np.abs(ref), L_ABS))[ok])
    e["liquid volume"] = np.max(np.abs(1 / (basis(theta(t, tc), LV_EXP) @ np.array(f["lvx"])) / tab["v_liq_m3kg"][sel] - 1))
    e["vapour volume"] = np.max(np.abs(np.exp(basis(theta(t, tc), VV_EXP) @ np.array(f["vvx"])) / tab["v_vap_m3kg"][sel] - 1))
    return e


def passes(e):
    return e["dew pressure"] <= P_TOL and e["bubble pressure"] <= P_TOL and e["latent miss"] <= 1


def choose_range(tab, tc):
    lo = max(T_LO, float(np.ceil(tab["T_C"][0])))
    hi = float(min(T_HI, math.floor(tc - TC_MARGIN), tab["T_C"][-1]))
    while True:
        sel, t, f = fit_reduced(tab, tc, lo, hi)
        e = check_reduced(tab, tc, sel, t, f)
        if passes(e) or hi - lo <= 30:
            return lo, hi, sel, t, f, e
        hi -= 1  # the forms fail, if anywhere, next to the critical point


def fit_classic(tab, sel, t):
    dp = fit_antoine(t, tab["p_dew_Pa"][sel])
    bp = dp if np.array_equal(tab["p_dew_Pa"], tab["p_bubble_Pa"]) else fit_antoine(t, tab["p_bubble_Pa"][sel])
    lh = polyfit(t, tab["h_liq_Jkg"][sel], 3)
    h40 = float(np.interp(-40.0, tab["T_C"], tab["h_liq_Jkg"]))
    base = polyfit(t, tab["h_vap_Jkg"][sel] - h40, 3)
    return dp, bp, lh, base + [h40], fit_vv(t, tab["v_vap_m3kg"][sel]), polyfit(t, tab["v_liq_m3kg"][sel], 3)


def fit_superheat(sup, f, vh4, tc, tmin, tmax):
    ts = sup["Ts_C"]
    d = sup["superheat_K"]
    h = sup["h_Jkg"]
    sel = (d > 0) & (ts >= max(tmin, -40) - 1e-9) & (ts <= min(tmax, tc - 10) + 1e-9)
    ts, d, h = ts[sel], d[sel], h[sel]
    base = h_eval(f["vhx"], ts, tc) - vh4
    a = np.vstack([d, d * d, d * ts, d * d * ts, d * ts * ts, d * d * ts * ts]).T * base[:, None]
    c = lstsq(a, h - vh4 - base)
    fit = base + a @ np.array(c) + vh4
    return c, float(np.max(np.abs(fit / h - 1))), (float(ts.min()), float(ts.max()))


def fmt(values):
    return ",".join(f"{v:.10g}" for v in values)


def composition(meta):
    parts = meta.get("ashrae34_mass_percent") or {}
    if len(parts) < 2:
        return meta.get("formula") or ""
    return "/".join(f"{v:g}" for v in parts.values()) + " % by mass"


def main(src, out_rdf, out_report):
    sections = []
    report = ["Fit of the refrigerant data file to the CoolProp 8.0.0 reference tables.",
              "Largest errors of the reduced-temperature forms over each fitted range (every tabled",
              "whole degree). Latent heat at constant pressure: the vapour at its dew point T less",
              "the liquid at its bubble point at the dew-point pressure of T. Superheat: the",
              "superheat table at Ts from -40 °C to the lower of 50 °C and T_crit - 10 K.",
              ""]
    for n, name in enumerate(ORDER, start=1):
        tab = read_table(os.path.join(src, name + ".csv"))
        sup = read_table(os.path.join(src, name + "_superheat.csv"))
        meta = json.load(open(os.path.join(src, name + ".json")))
        tc = round(meta["Tc_C"], 4)  # as the file carries it
        tmin, tmax, sel, t, f, e = choose_range(tab, tc)
        dp, bp, lh, vh, vv, lv = fit_classic(tab, sel, t)
        sh, sh_err, sh_range = fit_superheat(sup, f, vh[4], tc, tmin, tmax)
        lists = {}
        notes = []
        for key, col, deg, scale in [("cl", "cp_liq_JkgK", 4, 1.0), ("cv", "cp_vap_JkgK", 4, 1.0),
                                     ("ul", "visc_liq_Pas", 3, 1e6), ("uv", "visc_vap_Pas", 3, 1e6),
                                     ("kl", "cond_liq_WmK", 3, 1e3), ("kv", "cond_vap_WmK", 3, 1e3)]:
            c = polyfit(t, tab[col][sel] * scale, deg)
            if c is None:
                lists[key] = [0.0] * (deg + 1)
                notes.append(f"{key}: no reference data, zeros")
            else:
                lists[key] = c
        full_hi = float(min(T_HI, math.floor(tc - TC_MARGIN), tab["T_C"][-1]))
        if tmax < full_hi:
            notes.append(f"range narrowed from {full_hi:g} °C to {tmax:g} °C")
        ok = passes(e)
        if not ok:
            notes.append("TARGET MISSED: saturation pressure 0.5 % / latent heat 0.5 % or 1 kJ/kg")
        tboil = meta.get("Tboil_C")
        if tboil is None and name in TBOIL_FALLBACK:
            tboil = TBOIL_FALLBACK[name]
            notes.append("TBoil: sublimation temperature at 1 atm (no normal boiling point)")
        sec = [f"[{name}]",
               f"InternalNumber={n}",
               f"RNumber={name}",
               f"Formula={composition(meta)}",
               f"ChemicalName={meta.get('chemical_name') or ''}",
               f"CASNumber={meta.get('cas') or ''}",
               f"Components={meta.get('components', 1)}",
               "RefState=IIR",
               f"SourceFile={name}.csv",
               f"FluidType={meta.get('fluid_type') or ''}",
               f"TCrit={tc:.4f}",
               f"PCrit={meta['Pc_kPa']:.3f}",
               f"DCrit={meta['Dc_kgm3']:.3f}",
               f"wm={meta['M_kgkmol']:.4f}"]
        if meta.get("Ttriple_C") is not None:
            sec.append(f"TTrip={meta['Ttriple_C']:.3f}")
        if tboil is not None:
            sec.append(f"TBoil={tboil:.3f}")
        sec += [f"TMax={tmax:g}", f"TMin={tmin:g}",
                f"dp={fmt(dp)}", f"bp={fmt(bp)}", f"lh={fmt(lh)}", f"th={fmt([0] * 4)}",
                f"vh={fmt(vh)}", f"sh={fmt(sh)}", f"vv={fmt(vv)}", f"sv={fmt([0] * 6)}",
                f"ic={fmt([0] * 8)}", f"sc={fmt([0] * 4)}", f"lv={fmt(lv)}",
                f"cl={fmt(lists['cl'])}", f"cv={fmt(lists['cv'])}", f"ul={fmt(lists['ul'])}",
                f"uv={fmt(lists['uv'])}", f"kl={fmt(lists['kl'])}", f"kv={fmt(lists['kv'])}",
                f"dpx={fmt(f['dpx'])}", f"bpx={fmt(f['bpx'])}", f"lhx={fmt(f['lhx'])}",
                f"vhx={fmt(f['vhx'])}", f"lvx={fmt(f['lvx'])}", f"vvx={fmt(f['vvx'])}", ""]
        sections.append("\n".join(sec))
        report.append(f"{name}: fitted {tmin:g} to {tmax:g} °C (T_crit {tc:.2f} °C)"
                      + ("" if ok else "  ** target missed **"))
        report.append(f"  dew pressure     max {e['dew pressure'] * 100:8.4f} %")
        report.append(f"  bubble pressure  max {e['bubble pressure'] * 100:8.4f} %")
        report.append(f"  latent heat      max {e['latent'] * 100:8.4f} %  ({e['latent abs'] / 1000:.4f} kJ/kg)")
        report.append(f"  liquid volume    max {e['liquid volume'] * 100:8.4f} %")
        report.append(f"  vapour volume    max {e['vapour volume'] * 100:8.4f} %")
        report.append(f"  superheat h      max {sh_err * 100:8.4f} %  (Ts {sh_range[0]:g} to {sh_range[1]:g} °C)")
        for note in notes:
            report.append(f"  note: {note}")
        report.append("")

    header = """; RefLib8.rdf - refrigerant data file of Velmora
; Generated by tools/fit_refrigerants.py from the reference tables computed with
; CoolProp 8.0.0 (https://github.com/CoolProp/CoolProp, MIT licence; I. H. Bell,
; J. Wronski, S. Quoilin, V. Lemort, Ind. Eng. Chem. Res. 53 (2014) 2498-2508).
; Enthalpy reference IIR: h = 200 kJ/kg for saturated liquid at 0 degC (blends:
; bubble point). Blends are CoolProp's mixture model at the ASHRAE 34 nominal
; composition; their Formula is that composition. Fit errors: tools/fit_report.txt.
; Units: pressures Pa (PCrit kPa), enthalpies J/kg, volumes m3/kg, degC.
; dpx, bpx, lhx, vhx, lvx, vvx: reduced-temperature forms in theta = 1 - T/TCrit
; (kelvin), valid from TMin to TMax; where a section has them they replace the
; classic dp, bp, lh, vh, lv, vv, which are kept for older readers of the file.
; Forms: see the script. th, sv, ic and sc cannot be derived from the tables and
; are written as zeros. Blends have no triple point (TTrip left out); CO2 (R744)
; has no normal boiling point and carries its sublimation temperature at 1 atm.
; cl, cv in J/(kg K); ul, uv in micro-Pa s; kl, kv in mW/(m K); polynomials in degC.
; Transport lists of blends without reference transport data are zeros.

"""
    with open(out_rdf, "w") as f:
        f.write(header + "\n".join(sections))
    with open(out_report, "w") as f:
        f.write("\n".join(report))


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
