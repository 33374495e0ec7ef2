-- Fused multiply-add and accumulator latency.
use work.v2_out.all;
use work.v2_mult_gen.all;
use work.v2_fp_base.all;
use work.v2_fp_log.all;

package v2_fp_fma is
  function fma_delay(r : adder_stage) return integer;
  impure function fma_slices(family : string; l : integer) return boolean;
  function fma_adder_class(u, f : integer) return integer;
  impure function fma_adder_latency(family : string; l, ww, wf : integer) return integer;
  impure function fma_multiplier_latency(family : string; l, fw : integer) return integer;
  impure function fma_latency(family : string; l, w, fw : integer) return integer;

  type fixed_format is record
    frac_bits, width, msb, lsb : integer;
  end record;
  type acc_formats is array (0 to 3) of fixed_format;
  type acc_segments is record
    segments, segment_width, segment_delay, extra_segments : integer;
    formats : acc_formats;
    max_frac : integer;
  end record;
  impure function segment_record(family : string; l, o, im, am, lsb, rw, rfw : integer) return acc_segments;
  function image(r : acc_segments) return string;
  subtype acc_stages is int_vector(0 to 6);
  impure function acc_stage_vector(family : string; l, o, w, fw, am, im, lsb, rw, rfw : integer)
    return acc_stages;
  impure function acc_latency(family : string; l, o, w, fw, am, im, lsb, rw, rfw : integer) return integer;
end package;

package body v2_fp_fma is
  function fma_delay(r : adder_stage) return integer is
  begin
    if r.fabric or r.special then return 1; end if;
    if r.dsp then return 3; end if;
    return 2;
  end function;

  impure function fma_slices(family : string; l : integer) return boolean is
  begin
    return l > 1 and generation(family) > 0;
  end function;

  function fma_adder_class(u, f : integer) return integer is
  begin
    if u >= 2 then
      if f > 72 then return 4; end if;
      return 3;
    end if;
    if f + 2 >= 18 then return 2; end if;
    return 1;
  end function;

  impure function fma_adder_latency(family : string; l, ww, wf : integer) return integer is
    variable dsp : boolean;
    variable u, m : integer;
    variable r : adder_stage;
    variable s : normaliser;
    variable n : shifter;
  begin
    dsp := fma_slices(family, l);
    if dsp then u := l; else u := 0; end if;
    r := adder_stage_record(0, 1, 1, family, u, ww, wf, true);
    if r.dsp then m := 1; else m := 2; end if;
    s := normaliser_record(wf + 3, m);
    n := shifter_record(wf, wf + 2, wf + 2, 2);
    return 2 + n.levels + fma_adder_class(u, wf) + s.first_stages + r.delay + 1;
  end function;

  impure function fma_multiplier_latency(family : string; l, fw : integer) return integer is
  begin
    return mg(family, fw, 1, fw, 1, b2i(l /= 0), 1);
  end function;

  impure function fma_latency(family : string; l, w, fw : integer) return integer is
    variable mul, we1, wf, ww, add : integer;
  begin
    mul := fma_multiplier_latency(family, l, fw);
    we1 := w - fw + 1;
    wf := 2 * fw - 1;
    ww := wf + we1;
    add := fma_adder_latency(family, l, ww, wf);
    return add + mul;
  end function;

  function ceil_div(a, b : integer) return integer is
  begin
    if a mod b /= 0 then return a / b + 1; end if;
    return a / b;
  end function;

  impure function segment_record(family : string; l, o, im, am, lsb, rw, rfw : integer) return acc_segments is
    variable r : acc_segments;
    variable bias : integer;
    type pair is array (0 to 1) of integer;
    type pairs is array (0 to 3) of pair;
    variable p : pairs;
  begin
    bias := 2 ** (rw - rfw - 1) - 1;
    if im > am then
      rep(3, lit("fp.acc.msb_order", 70));
    end if;
    p(0) := (im, imin(0, lsb));
    p(1) := (im, lsb);
    p(2) := (am + 2, lsb);
    p(3) := (imin(am + 1, bias), imax(lsb, 2 - bias - rfw));
    r.max_frac := 0;
    for i in 0 to 3 loop
      r.formats(i).msb := p(i)(0);
      r.formats(i).lsb := p(i)(1);
      r.formats(i).width := p(i)(0) + 1 - p(i)(1);
      r.formats(i).frac_bits := -p(i)(1);
      if r.formats(i).frac_bits > r.max_frac then r.max_frac := r.formats(i).frac_bits; end if;
    end loop;
    for i in 0 to 3 loop
      r.formats(i).msb := r.formats(i).msb + r.max_frac;
      r.formats(i).lsb := r.formats(i).lsb + r.max_frac;
    end loop;
    if l = 0 and o = 2 then
      r.segments := 1;
      r.segment_width := r.formats(2).width;
      r.segment_delay := 1;
    else
      if l /= 0 then
        r.segment_width := 48;
        r.segment_delay := 3;
      else
        r.segment_width := rfw;
        if r.segment_width < 16 then r.segment_width := 16; end if;
        r.segment_delay := 1;
      end if;
      r.segments := ceil_div(r.formats(2).width, r.segment_width);
    end if;
    r.extra_segments := ceil_div(r.formats(3).msb - r.formats(2).lsb + 1, r.segment_width) - 1;
    return r;
  end function;

  function image(r : acc_segments) return string is
    function one(x : fixed_format) return string is
    begin
      return UNKNOWN & " " & join((x.frac_bits, x.width, x.msb, x.lsb)) & " " & UNKNOWN;
    end function;
  begin
    return join((r.segments, r.segment_width, r.segment_delay, r.extra_segments)) & " " & one(r.formats(0))
      & " " & one(r.formats(1)) & " " & one(r.formats(2)) & " " & one(r.formats(3)) & " " & img(r.max_frac)
      & " " & UNKNOWN;
  end function;

  impure function acc_stage_vector(family : string; l, o, w, fw, am, im, lsb, rw, rfw : integer)
    return acc_stages is
    variable t : acc_segments;
    variable v : acc_stages;
    variable s : integer;
  begin
    t := segment_record(family, l, o, im, am, lsb, rw, rfw);
    v(0) := 1;
    v(1) := levels_y(2, fw + 1, t.formats(0).width, bits(t.formats(0).width - 1)) + 3;
    v(2) := t.segments * t.segment_delay;
    s := shift_bits(t.formats(3).width, rfw, 0, true);
    v(3) := 3 + (s + 1) / 2;
    v(4) := adder_latency(l, rfw + 1);
    v(5) := adder_latency(l, rw - rfw + 1);
    if v(4) < v(5) then
      rep(3, lit("fp.acc.adder_order", 110));
    end if;
    v(6) := 2;
    return v;
  end function;

  impure function acc_latency(family : string; l, o, w, fw, am, im, lsb, rw, rfw : integer) return integer is
    constant v : acc_stages := acc_stage_vector(family, l, o, w, fw, am, im, lsb, rw, rfw);
  begin
    return v(1) + v(2) + v(3) + v(4) + v(6);
  end function;
end package body;
