-- Exponential: constants record of seventeen fixed-point formats, the width
-- record of the double-precision stage, stage delays, the stage-latency
-- vector and the latency.
use work.v2_out.all;
use work.v2_values.all;
use work.v2_mult_gen.all;
use work.v2_fp_base.all;
use work.v2_fp_log.all;

package v2_fp_exp is
  type fixed_format is record
    int_bits, frac_bits, width, msb, lsb : integer;
  end record;
  type format_array is array (0 to 16) of fixed_format;
  type exp_consts is record
    exp_width, frac_width, a_bits, guard_bits : integer;
    formats : format_array;
    max_frac : integer;
  end record;
  function constants_record(e, f, a, b : integer) return exp_consts;
  impure function exp_constants(w, fw : integer) return exp_consts;
  function image(r : exp_consts) return string;
  subtype exp_widths is int_vector(0 to 46);
  function exp_width_record(e, f, a, b : integer) return exp_widths;
  impure function table_stage(family : string; l : integer; name : string; f : integer; b1, b2 : boolean)
    return integer;
  function e2a_delay(b1, b2 : boolean) return integer;
  impure function e2zmzm1_delay(family : string; l, e, f, b, a : integer; d : boolean) return integer;
  function exp_adder_stage(l : integer) return adder_stage;
  function image_exp_adder(r : adder_stage) return string;
  subtype exp_stages is int_vector(0 to 12);
  impure function stage_vector(family : string; l, x, w, fw : integer) return exp_stages;
  impure function exp_latency(family : string; l, x, w, fw : integer) return integer;
end package;

package body v2_fp_exp is
  function constants_record(e, f, a, b : integer) return exp_consts is
    constant k : integer := f + b;
    type pair is array (0 to 1) of integer;
    type pairs is array (0 to 16) of pair;
    variable p : pairs;
    variable r : exp_consts;
  begin
    r.exp_width := e;
    r.frac_width := f;
    r.a_bits := a;
    r.guard_bits := b;
    p(0) := (e - 1, k);
    p(1) := (e - 1, b);
    p(2) := (e, 0);
    p(3) := (e, k);
    p(4) := (0, k);
    p(5) := (imax(p(0)(0), p(3)(0)), imax(p(0)(1), p(3)(1)));
    p(6) := (0, a);
    p(7) := (-a, k);
    p(8) := (-a, k - a);
    p(9) := (1, k);
    p(10) := (-2 * a, k);
    p(11) := (1 - a, k);
    p(12) := (1, k - a);
    p(13) := (1 - a, k);
    p(14) := (2 - a, k + (k - a));
    p(15) := (1, k);
    p(16) := (1, f + 2);
    r.max_frac := 0;
    for i in 0 to 16 loop
      r.formats(i).int_bits := p(i)(0);
      r.formats(i).frac_bits := p(i)(1);
      if p(i)(1) > r.max_frac then r.max_frac := p(i)(1); end if;
    end loop;
    for i in 0 to 16 loop
      r.formats(i).width := p(i)(0) + p(i)(1);
      r.formats(i).msb := p(i)(0) + r.max_frac - 1;
      r.formats(i).lsb := r.max_frac - p(i)(1);
    end loop;
    return r;
  end function;

  impure function exp_constants(w, fw : integer) return exp_consts is
    variable r : exp_consts;
  begin
    if is_single(w, fw) then return constants_record(8, 23, 10, 3); end if;
    if is_double(w, fw) then return constants_record(11, 52, 9, 4); end if;
    rep(2, lit("fp.exp.format_a", 37) & img(w) & lit("fp.exp.format_b", 19) & img(fw));
    r := constants_record(EXP_DEFAULT(0), EXP_DEFAULT(1), EXP_DEFAULT(2), EXP_DEFAULT(3));
    return r;
  end function;

  function image(r : exp_consts) return string is
    function formats_from(i : integer) return string is
      constant x : fixed_format := r.formats(i);
      constant s : string := join((x.int_bits, x.frac_bits, x.width, x.msb, x.lsb)) & " " & UNKNOWN;
    begin
      if i = 16 then return s; end if;
      return s & " " & formats_from(i + 1);
    end function;
  begin
    return join((r.exp_width, r.frac_width, r.a_bits, r.guard_bits)) & " " & formats_from(0) & " "
      & img(r.max_frac) & " " & UNKNOWN;
  end function;

  function exp_width_record(e, f, a, b : integer) return exp_widths is
    constant k : integer := f + b;
    variable p : exp_widths;
  begin
    p(0) := e; p(1) := f; p(2) := a; p(3) := b; p(4) := k - 2 * a; p(5) := a; p(6) := k - 3 * a;
    p(7) := 22; p(8) := 1; p(9) := 2; p(10) := 23; p(11) := 33; p(12) := 1; p(13) := 32;
    p(14) := p(11) + p(12) - 32; p(15) := 2; p(16) := 36; p(17) := 2; p(18) := 40; p(19) := 2;
    p(20) := p(10) + 2 * a - 1; p(21) := p(13) + 2 * a - 1; p(22) := p(18) + 2 * a - 1; p(23) := k - 2 * a;
    p(24) := 4; p(25) := p(6) - p(24) + 1; p(26) := p(23) - p(24); p(27) := p(26) + p(20);
    p(28) := p(25) + p(10); p(29) := p(21); p(30) := p(13) + 1; p(31) := p(27) - p(21);
    p(32) := p(28) - 1 - p(31); p(33) := p(6) + 1; p(34) := p(23) + p(29); p(35) := p(33) + p(30);
    p(36) := p(34) - p(22); p(37) := p(35) - 1 - p(36); p(38) := p(22); p(39) := p(18) + 1; p(40) := k;
    p(41) := p(38) - p(40); p(42) := p(39) - p(41); p(43) := p(27) - p(21); p(44) := p(34) - p(22);
    p(45) := p(13) + p(43) + 1; p(46) := p(18) + p(44) + 1;
    return p;
  end function;

  impure function table_stage(family : string; l : integer; name : string; f : integer; b1, b2 : boolean)
    return integer is
    variable c, d, ad, ff, r, t, v : integer;
  begin
    c := lookup_k(f, name);
    d := lookup_d(f, name, 0);
    ad := adder_latency(l, d);
    if six_names(family) then ff := 6; else ff := 0; end if;
    r := c * ad;
    if b1 then return r + 2; end if;
    if b2 then t := 2; else t := 1; end if;
    v := lookup_x(f, name, 0);
    if v > ff - t or l >= 2 then return r + 1; end if;
    return r;
  end function;

  function e2a_delay(b1, b2 : boolean) return integer is
  begin
    if b1 or b2 then return 2; end if;
    return 1;
  end function;

  impure function e2zmzm1_delay(family : string; l, e, f, b, a : integer; d : boolean) return integer is
    variable wr : exp_widths;
    variable base : integer;
  begin
    if d then base := 2; else base := 1; end if;
    if f = 23 then return base; end if;
    if f = 52 then
      wr := exp_width_record(e, f, a, b);
      return base + mult_latency(family, l, wr(25), wr(10), wr(13) + wr(43), false)
        + mult_latency(family, l, wr(30), wr(33), wr(18) + wr(44), false);
    end if;
    return 0;
  end function;

  function exp_adder_stage(l : integer) return adder_stage is
    variable r : adder_stage := ADDER_STAGE_INIT;
  begin
    r.dsp := l = 2 or l = 3;
    r.fabric := false;
    return r;
  end function;

  -- Only dsp and fabric are the builder's; every other field is the
  -- record's initial constant.
  function image_exp_adder(r : adder_stage) return string is
  begin
    return img(r.dsp) & " ? ? ? " & img(r.fabric) & " ? ? ? ?";
  end function;

  impure function stage_vector(family : string; l, x, w, fw : integer) return exp_stages is
    variable q : exp_consts;
    variable v : exp_stages;
  begin
    q := exp_constants(w, fw);
    v(0) := 2;
    v(1) := two_distance(fw + 1, q.formats(0).width) + 3;
    v(2) := table_stage(family, l, "exp_lut_stage", q.frac_width, false, false);
    v(3) := table_stage(family, l, "exp_zm1", q.frac_width, false, true);
    v(4) := adder_latency(l, q.formats(5).width);
    v(5) := e2a_delay(x /= 0, l >= 2);
    v(6) := e2zmzm1_delay(family, l, q.exp_width, q.frac_width, q.guard_bits, q.a_bits,
                          x /= 0 and q.frac_width = 52);
    if q.frac_width = 23 and l /= 0 then
      v(7) := 4; v(8) := 0; v(9) := 0;
    else
      v(7) := adder_latency(l, q.formats(11).width);
      v(8) := mult_latency(family, l, q.formats(11).width + 1, q.formats(12).width + 1,
                           q.formats(9).msb - q.formats(14).lsb + 2, false);
      v(9) := 0;
    end if;
    v(10) := delay_rule(exp_adder_stage(l), q.formats(16).width - 1);
    v(11) := adder_latency(0, q.formats(2).width + 1);
    v(12) := 1;
    return v;
  end function;

  impure function exp_latency(family : string; l, x, w, fw : integer) return integer is
    constant v : exp_stages := stage_vector(family, l, x, w, fw);
  begin
    return v(1) + v(2) + v(3) + v(4) + imax(v(5), v(6)) + v(7) + v(8) + v(9) + v(10) + v(11) + v(12);
  end function;
end package body;
