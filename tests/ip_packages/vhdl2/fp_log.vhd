-- Logarithm: datapath sizing (iteration count, alpha vector, guard bits,
-- widths, stage-width vector, iteration table) and latency, with the adder
-- latency rule the exponential and accumulator share. The real-valued steps
-- use math_real's log2 and ceil and round back to INTEGER.
library ieee;
use ieee.math_real.all;
use work.v2_out.all;
use work.v2_values.all;
use work.v2_fp_base.all;

package v2_fp_log is
  subtype alpha_vector is int_vector(0 to 8);
  function iterations(w, fw : integer) return integer;
  function alphas(w, fw : integer) return alpha_vector;
  function error_guard(w, fw : integer; a : alpha_vector) return integer;
  function guard_width(w, fw : integer; a : alpha_vector) return integer;
  function retired(w, fw, n : integer; a : alpha_vector) return integer;
  function ln2_width_adjust(w, fw : integer) return integer;
  function sq_in_guard(w, fw : integer) return integer;
  function hp_sq_out_guard(w, fw : integer) return integer;
  function az_guard(w, fw : integer) return integer;
  function width_1(w, fw, n : integer; a : alpha_vector) return integer;
  function width_2(w, fw, n : integer; a : alpha_vector) return integer;
  function width_3(w, fw, n : integer; a : alpha_vector) return integer;
  function width_4(w, fw, n : integer; a : alpha_vector) return integer;
  subtype stage_widths is int_vector(0 to 6);
  function stage_width_vector(w, fw, n : integer; a : alpha_vector) return stage_widths;

  type iteration is record
    zw_next, alpha, zw_tail, headroom, az_width, sum_width, add_width, lead, zw, az_lsb : integer;
    sum_end, sum_lsb, z_lsb, tail_aligned, align_lsb, az_aligned, az_trim, guard_trim, sum_trim : integer;
  end record;
  type iteration_table is array (1 to 8) of iteration;
  -- The table and how many of its records were written (1 to written).
  type iterations_result is record
    table : iteration_table;
    written : integer;
  end record;
  function iteration_records(w, fw, n : integer; a : alpha_vector) return iterations_result;
  function image(r : iterations_result) return string;

  function adder_latency(l, x : integer) return integer;
  function big_product(w, fw, l, a, z : integer) return boolean;
  function spare_adder(w, fw, l, a, z : integer) return boolean;
  function adder_latency_plus(l, x : integer) return integer;
  impure function shift_levels(x : integer) return integer;
  impure function iteration_latency(family : string; l, w, fw : integer; a : alpha_vector; x : integer;
                                    t : iteration_table; i : integer) return integer;
  impure function later_iteration_latency(family : string; l, w, fw : integer; t : iteration_table;
                                          i : integer) return integer;
  impure function range_reduction_latency(family : string; l, w, fw : integer; a : alpha_vector;
                                          n, x : integer) return integer;
  impure function squarer_latency(family : string; l, w, fw, x : integer; a : alpha_vector; n : integer)
    return integer;
  impure function final_adder_latency(family : string; l, w, fw, x : integer) return integer;
  impure function log_latency(family : string; l, w, fw : integer) return integer;
end package;

package body v2_fp_log is
  function iterations(w, fw : integer) return integer is
  begin
    if is_single(w, fw) then return 3; end if;
    return 6;
  end function;

  function alphas(w, fw : integer) return alpha_vector is
  begin
    if is_single(w, fw) then return ALPHA_SINGLE; end if;
    return ALPHA_OTHER;
  end function;

  function rceil(x : real) return integer is
  begin
    return integer(round(ceil(x)));
  end function;

  function starts_with(a : alpha_vector; c : int_vector) return boolean is
  begin
    for i in 0 to c'length - 1 loop
      if a(i) /= c(c'left + i) then return false; end if;
    end loop;
    return true;
  end function;

  function error_guard(w, fw : integer; a : alpha_vector) return integer is
    variable e : integer;
  begin
    e := rceil(log2(3.0 * real(iterations(w, fw))));
    if is_double(w, fw) then
      if starts_with(a, GUARD_SIX_A) then e := e + 2;
      elsif starts_with(a, GUARD_SIX_B) then e := e + 1;
      elsif starts_with(a, GUARD_FOUR) then e := e + 3;
      elsif starts_with(a, GUARD_THREE) then e := e + 3;
      end if;
    end if;
    return e;
  end function;

  function guard_width(w, fw : integer; a : alpha_vector) return integer is
  begin
    return rceil(real(fw - 1) * 3.0 / 2.0) + error_guard(w, fw, a);
  end function;

  function retired(w, fw, n : integer; a : alpha_vector) return integer is
    variable s : integer := 0;
  begin
    for i in 0 to n - 1 loop
      if i = 0 then
        if a(0) = 5 then s := s + a(0) - 1; else s := s + a(0) - 2; end if;
      else
        s := s + a(i) - 1;
      end if;
    end loop;
    return s;
  end function;

  function ln2_width_adjust(w, fw : integer) return integer is
  begin
    if is_double(w, fw) then return 3; end if;
    return 0;
  end function;

  function sq_in_guard(w, fw : integer) return integer is
  begin
    if is_single(w, fw) then return 8; end if;
    return 16;
  end function;

  function hp_sq_out_guard(w, fw : integer) return integer is
  begin
    if is_single(w, fw) then return 5; end if;
    return 18;
  end function;

  function az_guard(w, fw : integer) return integer is
  begin
    if is_single(w, fw) then return 2; end if;
    return 5;
  end function;

  function width_3(w, fw, n : integer; a : alpha_vector) return integer is
    variable g, h : integer;
  begin
    g := guard_width(w, fw, a);
    h := rceil(real(g + sq_in_guard(w, fw)) / 2.0);
    return g - h;
  end function;

  function width_2(w, fw, n : integer; a : alpha_vector) return integer is
  begin
    return guard_width(w, fw, a) - retired(w, fw, n, a) - width_3(w, fw, n, a);
  end function;

  function width_1(w, fw, n : integer; a : alpha_vector) return integer is
    variable e, g, h, d : integer;
    variable diff : real;
  begin
    if is_double(w, fw) then e := 16; else e := 8; end if;
    g := guard_width(w, fw, a);
    h := rceil(real(g + e) / 2.0);
    diff := real(2 * h) - real(g);
    if diff < 0.0 then diff := -diff; end if;
    d := integer(round(diff));
    return 2 * width_2(w, fw, n, a) - d;
  end function;

  function width_4(w, fw, n : integer; a : alpha_vector) return integer is
    variable g, s, x, y, c : integer;
  begin
    g := hp_sq_out_guard(w, fw);
    s := retired(w, fw, n, a);
    x := fw - s;
    y := 2 * s - fw;
    c := y + fw + 2 * x - 1 - guard_width(w, fw, a) - g;
    return 2 * x - c;
  end function;

  function stage_width_vector(w, fw, n : integer; a : alpha_vector) return stage_widths is
    constant s : integer := retired(w, fw, n, a);
    constant g : integer := guard_width(w, fw, a);
    constant w1 : integer := width_1(w, fw, n, a);
    constant w2 : integer := width_2(w, fw, n, a);
    constant w4 : integer := width_4(w, fw, n, a);
  begin
    return (imax(w2, fw - s), imax(w1, w4), w4, 2 * s - fw, imax(g + 2, (fw - s) + w4), imax(w1, w4),
            imax(g + 2, w4 + (fw - s)));
  end function;

  function iteration_records(w, fw, n : integer; a : alpha_vector) return iterations_result is
    variable res : iterations_result;
    variable f1, g, ag, p, zw, t16, t17, t18, zl, al, tail, azw, azl, t, sq, top, ex, sw, e, sl : integer;
    variable tal, azal, nz : integer;
    variable r : iteration;
  begin
    f1 := fw - 1;
    g := guard_width(w, fw, a);
    ag := az_guard(w, fw);
    t16 := 0;
    t17 := 0;
    if a(0) = 5 then p := 4; else p := a(0) - 2; end if;
    zw := 0;
    res.written := 0;
    for i in 1 to n - 1 loop
      if i = 1 and a(0) = 5 then zw := f1 + a(0) + 1 - p; end if;
      zl := p + zw;
      al := a(i);
      tail := zw - al;
      azw := al + zw;
      azl := p + al + zl;
      if azl > g then
        t := azl - g - ag; azw := azw - t; azl := azl - t; t16 := t;
      end if;
      if azl > g then
        t := azl - g; azw := azw - t; azl := azl - t; t17 := t;
      end if;
      sq := 2 * p + b2i(i = 1);
      top := imin(sq, p + al + 1);
      ex := sq - top;
      sw := p + zw + 1;
      if ex > 0 then sw := sw + ex; end if;
      t18 := 0;
      e := top + sw;
      sl := top + sw - 1;
      if sl > g then
        t := sl - g; sw := sw - t; sl := sl - t; t18 := t;
      end if;
      tal := tail;
      if sl > zl then tal := tal + (sl - zl); end if;
      azal := azw;
      if sl > azl then azal := azal + (sl - azl); end if;
      r.lead := p;
      p := p + al - 1;
      nz := top + (sw + 1) - b2i(i = 1) - 2 - p;
      r.zw := zw;
      zw := nz;
      r.zw_next := zw;
      r.alpha := al;
      r.zw_tail := tail;
      r.headroom := g - sq;
      r.az_width := azw;
      r.sum_width := sw;
      r.add_width := sw + 1;
      r.az_lsb := azl;
      r.sum_end := e;
      r.sum_lsb := sl;
      r.z_lsb := zl;
      r.tail_aligned := tal;
      r.align_lsb := sl;
      r.az_aligned := azal;
      r.az_trim := t16;
      r.guard_trim := t17;
      r.sum_trim := t18;
      res.table(i) := r;
      res.written := i;
    end loop;
    return res;
  end function;

  function image(r : iterations_result) return string is
    variable s : string(1 to 20 * 2 * 8) := (others => ' ');
    function one(x : iteration) return string is
    begin
      return join((x.zw_next, x.alpha, x.zw_tail, x.headroom, x.az_width, x.sum_width, x.add_width, x.lead,
                   x.zw, x.az_lsb, x.sum_end, x.sum_lsb, x.z_lsb, x.tail_aligned, x.align_lsb,
                   x.az_aligned, x.az_trim, x.guard_trim, x.sum_trim)) & " " & UNKNOWN;
    end function;
    function rest(i : integer) return string is
      constant unknown_record : string := "? ? ? ? ? ? ? ? ? ? ? ? ? ? ? ? ? ? ? ?";
    begin
      if i > 8 then return ""; end if;
      if i <= r.written then
        if i = 8 then return one(r.table(i)); end if;
        return one(r.table(i)) & " " & rest(i + 1);
      end if;
      if i = 8 then return unknown_record; end if;
      return unknown_record & " " & rest(i + 1);
    end function;
  begin
    return rest(1);
  end function;

  -- Usage levels 0 and 1 (the unsigned comparison L < 2) take one cycle.
  function adder_latency(l, x : integer) return integer is
  begin
    if l = 0 or l = 1 then return 1; end if;
    if x < 49 then return 2; end if;
    return 3;
  end function;

  function big_product(w, fw, l, a, z : integer) return boolean is
  begin
    return is_single(w, fw) and l > 0 and z + 1 > 25;
  end function;

  function spare_adder(w, fw, l, a, z : integer) return boolean is
  begin
    return is_single(w, fw) and l = 1 and a < 18 and z < 30;
  end function;

  function adder_latency_plus(l, x : integer) return integer is
  begin
    if l = 0 or l = 1 then return adder_latency(l, x); end if;
    return adder_latency(l, x) + 1;
  end function;

  impure function shift_levels(x : integer) return integer is
  begin
    return (bits(x - 2) + 1) / 2;
  end function;

  impure function iteration_latency(family : string; l, w, fw : integer; a : alpha_vector; x : integer;
                                    t : iteration_table; i : integer) return integer is
    variable m : integer;
  begin
    m := mg(family, x, 0, a(0) + 1, 1, b2i(l /= 0), 1);
    if i = 0 then return 1 + m; end if;
    return later_iteration_latency(family, l, w, fw, t, i);
  end function;

  impure function later_iteration_latency(family : string; l, w, fw : integer; t : iteration_table;
                                          i : integer) return integer is
    constant r : iteration := t(i);
    variable zin, mult, a0, a6, lat : integer;
    variable big, spare : boolean;
  begin
    zin := r.zw - r.az_trim;
    big := big_product(w, fw, l, r.alpha, zin);
    if big then spare := false; else spare := spare_adder(w, fw, l, r.alpha, zin); end if;
    if not spare then
      mult := mg(family, r.alpha, 1, zin, 1, b2i(l > 0), b2i(not big));
    else
      mult := mult_latency(family, l, zin + 1, r.alpha + 1, r.add_width + (zin + r.alpha - r.az_width) + 1,
                           false);
    end if;
    a0 := adder_latency(l, r.zw_next);
    a6 := adder_latency(l, r.add_width);
    if not spare then
      lat := a6;
      if i = 1 and l = 0 then lat := lat + 1; end if;
      if i = 1 and l /= 0 then lat := lat + 2; end if;
      return imax(lat, mult) + a0;
    end if;
    return mult + b2i(i = 1);
  end function;

  impure function range_reduction_latency(family : string; l, w, fw : integer; a : alpha_vector;
                                          n, x : integer) return integer is
    variable res : iterations_result;
    variable sum : integer := 0;
  begin
    res := iteration_records(w, fw, n, a);
    for i in 0 to n - 1 loop
      sum := sum + iteration_latency(family, l, w, fw, a, x, res.table, i);
    end loop;
    return sum;
  end function;

  impure function squarer_latency(family : string; l, w, fw, x : integer; a : alpha_vector; n : integer)
    return integer is
    variable v : stage_widths;
    variable sq, ad, t, u : integer;
  begin
    v := stage_width_vector(w, fw, n, a);
    sq := mg(family, v(0), 1, v(0), 1, b2i(l /= 0), 1);
    ad := adder_latency(l, x);
    t := adder_latency_plus(l, guard_width(w, fw, a) + 2);
    u := 1 + sq;
    if l >= 2 then u := u + 1; end if;
    return imax(t, u) + ad;
  end function;

  impure function final_adder_latency(family : string; l, w, fw, x : integer) return integer is
  begin
    if is_double(w, fw) then return adder_latency(l, x); end if;
    if is_single(w, fw) then return 0; end if;
    rep(2, lit("fp.log.final_adder", 54));
    return 0;
  end function;

  impure function log_latency(family : string; l, w, fw : integer) return integer is
    variable we, n, g, rr, sq, fa : integer;
    variable a : alpha_vector;
  begin
    we := w - fw;
    n := iterations(w, fw);
    a := alphas(w, fw);
    g := guard_width(w, fw, a);
    rr := range_reduction_latency(family, l, w, fw, a, n, fw + 1);
    sq := squarer_latency(family, l, w, fw, we + g, a, n);
    fa := final_adder_latency(family, l, w, fw, we + (fw - 1) + 1);
    return 1 + rr + sq + 3 + fa + 1 + 1;
  end function;
end package body;
