-- Reference model of the multiplier-generator configuration package: slice
-- geometry, tiling in 17-bit steps, operand orientation, slice counts,
-- overflow count, segments and remainders, fabric adder-tree depth, the
-- analysis of a constant coefficient, and the latency function built on
-- them.
--
-- Written from the rules in words, independently of the compiled package.
-- Record fields a builder does not set start at 0, and the report texts
-- are those of the package's documentation (docs/ip-packages.md).
library ieee;
use ieee.std_logic_1164.all;
use work.basic_ip_ref.all;

package mult_gen_ref is
  -- The slice record: Wm, 18, Wm + 18, 48, 48 and a sixth word.
  subtype slice_record is int_array(0 to 5);
  -- The tile record: T0, T1, T2, T3.
  subtype tile_record is int_array(0 to 3);
  -- The oriented operand record: P0 to P3 and the exchange flag.
  type oriented_record is record
    p : int_array(0 to 3);
    exchanged : boolean;
  end record;
  -- The segment record O0 to O3, the remainder records F0 to F7 and F0 to F13.
  subtype segment_record is int_array(0 to 3);
  subtype remainder_record is int_array(0 to 7);
  subtype two_remainder_record is int_array(0 to 13);

  constant orientation_error_1 : string := "multiplier operand order: the name '";
  constant orientation_error_2 : string := "' has slice generation 0; no change.";
  constant overflow_failure : string := "slice overflow: invalid pair";
  constant all_zero_warning : string := "constant coefficient multiplier: the constant has no 1 bits";

  function wide_width(family : string) return integer;
  function ceiling_log2(n : integer) return integer;
  function first_tiles(family : string; d0 : integer) return integer;
  function second_tiles(d1 : integer) return integer;
  function tiles(family : string; d0, d1 : integer) return tile_record;
  function term_number(a, b, c : integer) return integer;
  function ternary_depth(n : integer) return integer;
  function slices(family : string) return slice_record;
  function significant_width(s : string; width, typ : integer; use_width : boolean) return integer;
  function oriented(family : string; wx, wy, tx, ty, m0, m1 : integer) return oriented_record;
  function leading_digits(s : string; typ, construction : integer) return integer;
  function trailing_zeros(s : string; enable : integer) return integer;
  function power_of_two(s : string; typ, construction : integer) return boolean;
  function all_zero(s : string; count : integer) return boolean;
  function max_of(a, b : integer) return integer;
  function first_slices(family : string; p : oriented_record) return integer;
  function second_slices(family : string; p : oriented_record) return integer;
  function overflow(c1, c2 : integer; p : oriented_record; s : slice_record) return integer;
  function segments(c1, c2 : integer; p : oriented_record; s : slice_record) return segment_record;
  function remainders(p : oriented_record; o : segment_record; e : integer; s : slice_record)
    return remainder_record;
  function fabric_latency(a, b : integer) return integer;
  function two_remainders(p : oriented_record; o : segment_record; e : integer) return two_remainder_record;
  function input_width(w, x, k, y : integer) return integer;
  function partial_products(a, b : integer) return integer;
  function resized(s : string; typ, n : integer) return string;
  function trailing_non_ones(s : string; construction : integer) return integer;
  function bits_to_represent(s : string; typ : integer) return integer;
  function select_value(a, b : integer; sel : boolean) return integer;
  function latency(family : string; wx, tx, wy, ty, construction, option, implementation : integer;
                   coefficient : string) return integer;
end package;

package body mult_gen_ref is
  function wide_width(family : string) return integer is
  begin
    if second_group(family) then
      return 27;
    end if;
    return 25;
  end function;

  function ceiling_log2(n : integer) return integer is
    variable r : integer := 0;
    variable p : integer := 1;
  begin
    while p < n loop
      r := r + 1;
      p := p * 2;
    end loop;
    return r;
  end function;

  -- One tile of `first` bits, then tiles of 17.
  function tile_count(d, first : integer) return integer is
  begin
    if d <= first then
      return 1;
    elsif (d - first) mod 17 /= 0 then
      return 1 + (d - first) / 17 + 1;
    end if;
    return 1 + (d - first) / 17;
  end function;

  function first_tiles(family : string; d0 : integer) return integer is
  begin
    return tile_count(d0, wide_width(family));
  end function;

  function second_tiles(d1 : integer) return integer is
  begin
    return tile_count(d1, 18);
  end function;

  function tiles(family : string; d0, d1 : integer) return tile_record is
    variable t : tile_record := (others => 0);
    constant wm : integer := wide_width(family);
  begin
    t(0) := first_tiles(family, d0);
    if generation(family) = 0 then
      t(1) := second_tiles(d1);
      t(2) := 0;
    elsif (wm + 17 < d0 and d0 <= wm + 34 and 52 < d1 and d1 <= wm + 34) or
          (wm < d0 and d0 <= wm + 17 and 35 < d1 and d1 <= wm + 17) or
          (wm < d0 and d0 <= wm + 17 and 52 < d1 and d1 <= wm + 34) then
      t(2) := 1;
      t(1) := second_tiles(d1) - 1;
    else
      t(1) := second_tiles(d1);
      t(2) := 0;
    end if;
    return t;
  end function;

  function term_number(a, b, c : integer) return integer is
  begin
    if a = b then
      return c + 2 * b - 1;
    end if;
    return c + 2 * b;
  end function;

  function ternary_depth(n : integer) return integer is
    variable levels : integer := 0;
    variable m : integer := n;
    variable q : integer;
  begin
    while m > 1 loop
      levels := levels + 1;
      q := m / 3;
      if q = 0 and m = 2 then
        m := 1;
      else
        m := q + (m - 3 * q);
      end if;
    end loop;
    return levels;
  end function;

  function slices(family : string) return slice_record is
    variable s : slice_record := (others => 0);
    constant wm : integer := wide_width(family);
  begin
    s(0 to 4) := (wm, 18, wm + 18, 48, 48);
    return s;
  end function;

  function significant_width(s : string; width, typ : integer; use_width : boolean) return integer is
    constant count : integer := bits_to_represent(s, typ);
  begin
    if use_width then
      return width;
    end if;
    return count;
  end function;

  -- w' of the orientation: w for type 0, w + 1 for type 1, and for any
  -- other type the field's initial value.
  function widened(w, typ, initial : integer) return integer is
  begin
    if typ = 0 then
      return w;
    elsif typ = 1 then
      return w + 1;
    end if;
    return initial;
  end function;

  function oriented(family : string; wx, wy, tx, ty, m0, m1 : integer) return oriented_record is
    variable r : oriented_record := ((others => 0), false);
    variable ex, ey, c1, c2 : integer;
  begin
    if generation(family) = 0 then
      report orientation_error_1 & family & orientation_error_2 severity error;
    else
      ex := wx + tx;
      ey := wy + ty;
      c1 := first_tiles(family, ex) * second_tiles(ey);
      c2 := first_tiles(family, ey) * second_tiles(ex);
      if c1 > c2 then
        r.p := (widened(wy, ty, r.p(0)), widened(wx, tx, r.p(1)), ty, tx);
        r.exchanged := true;
      else
        r.p := (widened(wx, tx, r.p(0)), widened(wy, ty, r.p(1)), tx, ty);
        r.exchanged := false;
      end if;
    end if;
    r.p(0) := max_of(r.p(0), m0);
    r.p(1) := max_of(r.p(1), m1);
    return r;
  end function;

  -- The characters before the first '1' (all of them when there is none).
  function before_first_one(s : string) return integer is
    variable n : integer := 0;
  begin
    for k in s'low to s'high loop
      exit when s(k) = '1';
      n := n + 1;
    end loop;
    return n;
  end function;

  function leading_digits(s : string; typ, construction : integer) return integer is
    variable lead : integer;
    variable tail : integer := 0;
  begin
    if construction /= 2 then
      return 0;
    end if;
    lead := before_first_one(s);
    if typ = 0 and lead = 0 then
      for k in s'low to s'high loop
        if s(k) /= '1' then
          tail := tail + 1;
        elsif k < s'high then
          exit when s(k + 1) = '0';
        end if;
      end loop;
    elsif typ = 0 then
      lead := lead - 1;
    end if;
    return lead + tail;
  end function;

  function trailing_zeros(s : string; enable : integer) return integer is
    variable n : integer := 0;
  begin
    if enable = 0 then
      return 0;
    end if;
    for k in s'high downto s'low loop
      exit when s(k) /= '0';
      n := n + 1;
    end loop;
    if n >= s'high then
      return 0;
    end if;
    return n;
  end function;

  function power_of_two(s : string; typ, construction : integer) return boolean is
    variable enable : integer := 0;
  begin
    if s(s'low) = '1' and typ = 0 then
      return false;
    end if;
    if construction = 2 then
      enable := 1;
    end if;
    return s'length - (leading_digits(s, typ, construction) + trailing_zeros(s, enable)) = 1;
  end function;

  function all_zero(s : string; count : integer) return boolean is
  begin
    if count < 1 then
      return false;
    end if;
    for k in 1 to count loop
      if s(k) = '1' then
        return false;
      end if;
    end loop;
    report all_zero_warning severity warning;
    return true;
  end function;

  function max_of(a, b : integer) return integer is
  begin
    if a < b then
      return b;
    end if;
    return a;
  end function;

  function first_slices(family : string; p : oriented_record) return integer is
    constant e0 : integer := p.p(0) + p.p(2);
  begin
    if e0 >= wide_width(family) + 17 then
      return 2;
    end if;
    return 1;
  end function;

  function second_slices(family : string; p : oriented_record) return integer is
    constant e0 : integer := p.p(0) + p.p(2);
    constant e1 : integer := p.p(1) + p.p(3);
    constant wm : integer := wide_width(family);
  begin
    if e0 >= wm + 17 and e1 >= 35 then
      return 2;
    elsif e0 < 35 then
      return 1;
    elsif e0 < wm + 17 then
      return 2;
    end if;
    return 1;
  end function;

  -- 1 for true, 0 for false.
  function one(x : boolean) return integer is
  begin
    if x then
      return 1;
    end if;
    return 0;
  end function;

  function overflow(c1, c2 : integer; p : oriented_record; s : slice_record) return integer is
    constant e0 : integer := p.p(0) + p.p(2);
    constant e1 : integer := p.p(1) + p.p(3);
  begin
    if c1 = 1 and c2 = 1 then
      return one(e0 > s(0)) + one(e1 > s(1));
    elsif c1 = 2 and c2 = 1 then
      return one(e0 > s(0) + 17) + one(e1 > s(1));
    elsif c1 = 1 and c2 = 2 then
      return one(e1 > s(0)) + one(e0 > s(1) + 17);
    elsif c1 = 2 and c2 = 2 then
      return one(e0 > s(0) + 17) + one(e1 > s(1) + 17);
    end if;
    report overflow_failure severity failure;
    return 99;
  end function;

  function segments(c1, c2 : integer; p : oriented_record; s : slice_record) return segment_record is
    variable o : segment_record := (others => 0);
    constant m0 : integer := minimum(p.p(0), s(0));
    constant m1 : integer := minimum(p.p(1), s(1));
    constant first_cut : integer := one(p.p(2) = 1 and p.p(0) >= s(0));
    constant second_cut : integer := one(p.p(3) = 1 and p.p(1) >= s(1));
  begin
    if c1 = 1 and c2 = 1 then
      o(0) := m0 - first_cut;
      o(2) := m1 - second_cut;
    elsif c1 = 2 and c2 = 1 then
      o(0) := s(0) + 17 - first_cut;
      o(2) := m1 - second_cut;
    elsif c1 = 1 and c2 = 2 then
      o(0) := s(1) + 17 - one(p.p(2) = 1);
      o(2) := m0 - one(p.p(3) = 1);
    elsif c1 = 2 and c2 = 2 then
      o(0) := s(0) + 17 - one(p.p(2) = 1);
      o(2) := s(1) + 17 - one(p.p(3) = 1);
    else
      return o;
    end if;
    o(1) := p.p(2);
    o(3) := p.p(3);
    return o;
  end function;

  function remainders(p : oriented_record; o : segment_record; e : integer; s : slice_record)
    return remainder_record is
    variable f : remainder_record := (others => 0);
    constant pp : integer := o(0);
    constant qq : integer := o(2);
  begin
    if p.p(0) > pp and (p.p(1) <= qq or qq < s(1)) and e = 1 then
      f(0) := p.p(0) - pp;
      f(1) := p.p(1);
      f(2) := 1;
      f(3) := p.p(3);
      f(5) := p.p(0) - pp;
      f(6) := p.p(0) - pp;
      f(7) := 0;
    elsif p.p(0) <= pp and (p.p(1) > qq or qq < s(1)) and e = 1 then
      f(0) := p.p(0);
      f(1) := p.p(1) - qq;
      f(2) := p.p(2);
      f(3) := 1;
      f(5) := p.p(1) - qq;
      f(7) := p.p(1) - qq;
      f(6) := 0;
    end if;
    f(4) := f(0) + f(1);
    return f;
  end function;

  function fabric_latency(a, b : integer) return integer is
    constant m : integer := minimum(a, b);
  begin
    if m = 1 then
      return 1;
    end if;
    return ceiling_log2(m);
  end function;

  function two_remainders(p : oriented_record; o : segment_record; e : integer) return two_remainder_record is
    variable f : two_remainder_record := (others => 0);
    constant pp : integer := o(0);
    constant qq : integer := o(2);
  begin
    if e = 2 then
      if p.p(0) >= pp and p.p(1) >= qq then
        f(0) := pp;
        f(1) := p.p(1) - qq;
        f(5) := p.p(0) - pp;
      elsif p.p(1) >= pp and p.p(0) >= qq then
        f(0) := qq;
        f(1) := p.p(1) - pp;
        f(5) := p.p(0) - qq;
      else
        return f;
      end if;
      f(2) := o(1);
      f(3) := 1;
      f(4) := f(0) + f(1);
      f(6) := p.p(1);
      f(7) := 1;
      f(8) := o(3);
      f(9) := f(5) + f(6);
      f(10) := f(5);
      f(12) := f(5);
      f(11) := f(1);
      f(13) := f(1);
    end if;
    return f;
  end function;

  function input_width(w, x, k, y : integer) return integer is
    variable v : integer := w;
  begin
    if not (x = 0 or y = 0) then
      v := w + 1;
    end if;
    if v mod k = 0 then
      return v;
    end if;
    return v + k - (v mod k);
  end function;

  function partial_products(a, b : integer) return integer is
  begin
    return ceiling_division(a, b);
  end function;

  function resized(s : string; typ, n : integer) return string is
    variable r : string(1 to n);
  begin
    for k in 1 to n loop
      if k + s'high - n > 0 then
        r(k) := s(k + s'high - n);
      elsif typ = 0 then
        r(k) := s(1);
      else
        r(k) := '0';
      end if;
    end loop;
    return r;
  end function;

  function trailing_non_ones(s : string; construction : integer) return integer is
    variable others_one : boolean := true;
    variable n : integer := 0;
  begin
    if construction /= 2 then
      return 0;
    end if;
    for k in s'low to s'high - 1 loop
      others_one := others_one and s(k) = '1';
    end loop;
    if s(s'high) = '0' and others_one then
      return 0;
    end if;
    for k in s'high downto s'low loop
      exit when s(k) = '1';
      n := n + 1;
    end loop;
    return n;
  end function;

  function bits_to_represent(s : string; typ : integer) return integer is
    variable count : integer := s'length;
  begin
    if typ = 1 then
      for k in s'low to s'high loop
        exit when s(k) = '1';
        if s(k) = '0' then
          count := count - 1;
        end if;
      end loop;
    else
      for k in s'low to s'high loop
        if s(k) = '0' then
          count := count - 1;
        elsif s(k) = '1' then
          exit when k = s'high;
          exit when s(k + 1) = '0';
          count := count - 1;
        end if;
      end loop;
    end if;
    if count <= 0 then
      return 1;
    end if;
    return count;
  end function;

  function select_value(a, b : integer; sel : boolean) return integer is
  begin
    if sel then
      return b;
    end if;
    return a;
  end function;

  function latency(family : string; wx, tx, wy, ty, construction, option, implementation : integer;
                   coefficient : string) return integer is
    constant s : slice_record := slices(family);
    constant nb : integer := bits_to_represent(coefficient, ty);
    variable lz, tz : integer;
    variable pow2, zero : boolean := false;
    variable r, r2 : oriented_record;
    variable p : oriented_record := ((others => 0), false);
    variable t : tile_record;
    variable c1, c2, e, d, x, stages, l, w, n : integer;
    variable o : segment_record;
    variable f : remainder_record;
    variable f2 : two_remainder_record;
    variable hi, lo, sign : integer;
  begin
    if construction = 2 then
      lz := leading_digits(coefficient, ty, 2);
      tz := trailing_zeros(coefficient, 1);
      pow2 := power_of_two(coefficient, ty, 2);
      zero := all_zero(coefficient, wy);
    end if;
    r := oriented(family, wx, wy, tx, ty, s(0), s(1));

    if construction = 0 then
      if option = 1 then
        return fabric_latency(wx, wy);
      end if;
      sign := 1;
      if tx = 1 and ty = 1 then
        sign := 0;
      end if;
      hi := (max_of(wx, wy) + 2) / 3;
      lo := (minimum(wx, wy) + 2) / 3;
      return ternary_depth(term_number(hi, lo, sign)) + 1;

    elsif construction = 1 then
      if option = 0 then
        if wx > wy then
          p.p := (wx, wy, tx, ty);
        else
          p.p := (wy, wx, ty, tx);
        end if;
        if generation(family) = 0 then
          report unknown_text(106) severity failure;
          return 0;
        end if;
        c1 := first_slices(family, p);
        c2 := second_slices(family, p);
        e := overflow(c1, c2, p, s);
        o := segments(c1, c2, p, s);
        d := 0;
        if e = 1 then
          f := remainders(p, o, e, s);
          d := fabric_latency(f(0), f(1));
        elsif e = 2 then
          f2 := two_remainders(p, o, e);
          d := max_of(fabric_latency(f2(5), f2(6)), fabric_latency(f2(0), f2(1)));
        end if;
        x := d;
        if e = 1 or e = 2 then
          x := d + 1;
        end if;
        if e = 2 then
          x := x + 1;
        end if;
        return max_of(2, x) + c1 * c2;
      elsif option = 1 then
        t := tiles(family, r.p(0), r.p(1));
        if generation(family) > 0 then
          return t(0) * t(1) + t(2) + 2;
        end if;
        report unknown_text(98) severity failure;
        return 0;
      end if;
      return 0;

    elsif construction = 2 then
      if pow2 or zero then
        return 0;
      end if;
      if implementation = 0 or implementation = 1 then
        if implementation = 0 then
          stages := 1;
          l := 4;
          if six_names_1(family) = 1 then
            l := 6;
          end if;
        else
          stages := 2;
          if six_names_2b(family) > 0 then
            stages := 3;
          end if;
          l := 9;
        end if;
        w := input_width(wx, 0, l, 0);
        n := partial_products(w, l);
        if n <= 1 then
          n := 0;
        end if;
        return stages + ceiling_log2(n);
      elsif implementation = 2 then
        r2 := oriented(family, wx,
                       nb - (trailing_non_ones(coefficient, 2) + leading_digits(coefficient, ty, 2)),
                       tx, ty, s(0), s(1));
        t := tiles(family, r2.p(0), r2.p(1));
        if generation(family) > 0 then
          return t(0) * t(1) + t(2) + 2;
        end if;
        report unknown_text(94) severity failure;
        return 0;
      elsif implementation = 3 then
        report unknown_text(93) severity warning;
        return 0;
      end if;
      report unknown_text(78) severity failure;
      return 0;
    end if;
    report unknown_text(78) severity failure;
    return 0;
  end function;
end package body;
