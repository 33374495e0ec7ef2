-- Device-family tests, the small floating-point latency lookups and the
-- multiplier generator's latency function, as far as the floating-point
-- configuration functions call them: the family generation code, the
-- second-group and six-name tests, the three stage-latency lookups, and the
-- latency of a fabric or slice-based multiplier.
--
-- The family tree holds the names the benches use, with the parents the
-- library's tree gives them; a name outside it derives from nothing.
use work.v2_out.all;

package v2_mult_gen is
  impure function derives(child, ancestor : string; retry : boolean) return boolean;
  impure function root_name(family : string) return string;
  impure function second_group(family : string) return boolean;
  impure function generation(family : string) return integer;
  impure function six_names(family : string) return boolean;

  -- Stage-latency lookups: K (third), D (first) and X (second).
  impure function lookup_k(f : integer; key : string) return integer;
  impure function lookup_d(f : integer; key : string; u : integer) return integer;
  impure function lookup_x(f : integer; key : string; u : integer) return integer;

  -- The multiplier generator's latency for a fabric (construction 0) or
  -- slice-based (construction 1) multiplier with no constant coefficient.
  impure function mult_gen_latency(family : string; wx, tx, wy, ty, construction, option : integer)
    return integer;
  function ceil_log2(n : integer) return integer;
  function ternary_depth(n_in : integer) return integer;
end package;

package body v2_mult_gen is
  subtype name20 is string(1 to 20);
  type name_table is array (natural range <>) of name20;
  type index_table is array (natural range <>) of integer;

  function pad(s : string; n : positive) return string is
    variable r : string(1 to n) := (others => ' ');
    variable k : integer := 1;
  begin
    for i in s'range loop
      r(k) := s(i);
      k := k + 1;
    end loop;
    return r;
  end function;

  constant tree_names : name_table := (
    pad("generic", 20), pad("rova", 20), pad("rovalta", 20), pad("rovamed", 20), pad("rovane", 20),
    pad("rovaltaq", 20), pad("silvane", 20), pad("silvane2", 20), pad("silvane2q", 20),
    pad("moravel", 20), pad("moravel1", 20), pad("moravel1q", 20), pad("dunmar", 20),
    pad("dunmara", 20));
  constant tree_parent : index_table := (-1, 0, 1, 1, 1, 2, 0, 6, 7, 0, 9, 10, 0, 12);

  function lower(s : string) return string is
    variable r : string(1 to s'length) := s;
  begin
    for i in r'range loop
      if r(i) >= 'A' and r(i) <= 'Z' then
        r(i) := character'val(character'pos(r(i)) + 32);
      end if;
    end loop;
    return r;
  end function;

  impure function derives(child, ancestor : string; retry : boolean) return boolean is
    constant c : name20 := pad(child, 20);
    constant a : name20 := pad(ancestor, 20);
    variable k : integer;
  begin
    for e in tree_names'range loop
      if tree_names(e) = c then
        k := e;
        while k >= 0 loop
          if tree_names(k) = a then return true; end if;
          k := tree_parent(k);
        end loop;
      end if;
    end loop;
    if retry then
      return derives(lower(child), lower(ancestor), false);
    end if;
    return false;
  end function;

  type root_entry is record
    name : string(1 to 7);
    length : natural;
  end record;
  type root_table is array (natural range <>) of root_entry;
  constant roots : root_table := (
    ("rovalta", 7), ("rovamed", 7), ("rovane ", 6), ("moravel", 7), ("silvane", 7), ("dunmar ", 6),
    ("rova   ", 4));

  impure function root_name(family : string) return string is
  begin
    for k in roots'range loop
      if derives(family, roots(k).name(1 to roots(k).length), true) then
        return roots(k).name(1 to roots(k).length);
      end if;
    end loop;
    return "unknown root family";
  end function;

  impure function second_group(family : string) return boolean is
  begin
    return root_name(family) = "moravel" or root_name(family) = "silvane";
  end function;

  impure function first_group(family : string) return boolean is
  begin
    return root_name(family) = "rovalta" or root_name(family) = "rovamed" or root_name(family) = "rovane"
      or root_name(family) = "rova";
  end function;

  impure function generation(family : string) return integer is
  begin
    if first_group(family) then return 1; end if;
    if second_group(family) then return 2; end if;
    return 0;
  end function;

  impure function six_names(family : string) return boolean is
  begin
    return derives(family, "rovalta", true) or derives(family, "rovamed", true)
      or derives(family, "rovane", true) or derives(family, "rova", true)
      or derives(family, "moravel", true) or derives(family, "silvane", true);
  end function;

  -- The two keys of the lookups: K1 and K2, blank-filled to 25 characters.
  function key_is(key : string; name : string) return boolean is
  begin
    return pad(key, 25) = pad(name, 25);
  end function;

  impure function lookup_k(f : integer; key : string) return integer is
  begin
    if key_is(key, "exp_lut_stage") then
      if f = 23 or f = 52 then return 2; end if;
    elsif key_is(key, "exp_zm1") then
      if f = 23 then return 2; elsif f = 52 then return 3; end if;
    end if;
    return 0;
  end function;

  type level_row is array (0 to 2) of integer;
  function by_level(row : level_row; u : integer) return integer is
  begin
    if u >= 0 and u <= 2 then return row(u); end if;
    return 0;
  end function;

  impure function lookup_d(f : integer; key : string; u : integer) return integer is
  begin
    if key_is(key, "exp_lut_stage") then
      if f = 23 then return by_level((36, 36, 0), u); elsif f = 52 then return by_level((70, 70, 0), u); end if;
    elsif key_is(key, "exp_zm1") then
      if f = 23 then return by_level((11, 11, 0), u); elsif f = 52 then return by_level((15, 15, 15), u); end if;
    end if;
    return 0;
  end function;

  impure function lookup_x(f : integer; key : string; u : integer) return integer is
  begin
    if key_is(key, "exp_lut_stage") then
      if f = 23 then return by_level((4, 4, 0), u); elsif f = 52 then return by_level((6, 5, 0), u); end if;
    elsif key_is(key, "exp_zm1") then
      if f = 23 then return by_level((5, 5, 0), u); elsif f = 52 then return by_level((5, 5, 4), u); end if;
    end if;
    return 0;
  end function;

  ---------------------------------------------------------------------------
  -- Multiplier generator.

  function ceil_log2(n : integer) return integer is
    variable r : integer := 0;
    variable p : integer := 1;
  begin
    while p < n loop
      r := r + 1;
      p := p * 2;
    end loop;
    return r;
  end function;

  function fab_lat(a, b : integer) return integer is
    variable m : integer := a;
  begin
    if b < a then m := b; end if;
    if m = 1 then return 1; end if;
    return ceil_log2(m);
  end function;

  function ternary_depth(n_in : integer) return integer is
    variable n : integer := n_in;
    variable levels : integer := 0;
    variable q : integer;
  begin
    while n > 1 loop
      levels := levels + 1;
      q := n / 3;
      if q = 0 and n = 2 then
        n := 1;
      else
        n := q + (n - 3 * q);
      end if;
    end loop;
    return levels;
  end function;

  impure function wide_width(family : string) return integer is
  begin
    if second_group(family) then return 27; end if;
    return 25;
  end function;

  function tiles(d, first_width : integer) return integer is
  begin
    if d <= first_width then return 1; end if;
    if (d - first_width) mod 17 /= 0 then
      return 1 + (d - first_width) / 17 + 1;
    end if;
    return 1 + (d - first_width) / 17;
  end function;

  type quad is array (0 to 4) of integer;

  -- The oriented operand record (P0, P1, P2, P3, exchange), raised to the
  -- slice's minimum widths; a family without a generation reports and keeps
  -- the record's initial value (all 0).
  impure function oriented(family : string; wx, wy, tx, ty : integer) return quad is
    constant wm : integer := wide_width(family);
    variable r : quad := (0, 0, 0, 0, 0);
    variable c1, c2 : integer;
    function widened(w, t : integer; keep : integer) return integer is
    begin
      if t = 0 then return w; elsif t = 1 then return w + 1; end if;
      return keep;
    end function;
  begin
    if generation(family) = 0 then
      rep(2, lit("mg.orient.a", 36) & family & lit("mg.orient.b", 36));
    else
      c1 := tiles(wx + tx, wm) * tiles(wy + ty, 18);
      c2 := tiles(wy + ty, wm) * tiles(wx + tx, 18);
      if c1 > c2 then
        r := (widened(wy, ty, r(0)), widened(wx, tx, r(1)), ty, tx, 1);
      else
        r := (widened(wx, tx, r(0)), widened(wy, ty, r(1)), tx, ty, 0);
      end if;
    end if;
    if wm > r(0) then r(0) := wm; end if;
    if 18 > r(1) then r(1) := 18; end if;
    return r;
  end function;

  impure function mult_gen_latency(family : string; wx, tx, wy, ty, construction, option : integer)
    return integer is
    constant wm : integer := wide_width(family);
    constant s0 : integer := wm;
    constant s1 : integer := 18;
    variable r : quad;
    variable p0, p1, p2, p3, e0, e1, c1, c2, e, o0, o2, d, x : integer;
    variable f0, f1, f5, f6 : integer;
    variable t0, t1, t2, d0, d1, hi, lo, s, terms : integer;
  begin
    -- Preparation: the oriented operand record, evaluated for every
    -- construction (the constant's significant width has no effect here).
    r := oriented(family, wx, wy, tx, ty);
    if construction = 0 then
      if option = 1 then
        return fab_lat(wx, wy);
      end if;
      if tx = 1 and ty = 1 then s := 0; else s := 1; end if;
      hi := (imax(wx, wy) + 2) / 3;
      lo := (imin(wx, wy) + 2) / 3;
      if hi = lo then terms := s + 2 * lo - 1; else terms := s + 2 * lo; end if;
      return ternary_depth(terms) + 1;
    elsif construction = 1 then
      if option = 0 then
        if wx > wy then
          p0 := wx; p1 := wy; p2 := tx; p3 := ty;
        else
          p0 := wy; p1 := wx; p2 := ty; p3 := tx;
        end if;
        if generation(family) = 0 then
          rep(3, lit("mg.lat.slices", 106));
          return 0;
        end if;
        e0 := p0 + p2;
        e1 := p1 + p3;
        if e0 >= wm + 17 then c1 := 2; else c1 := 1; end if;
        if e0 >= wm + 17 and e1 >= 35 then c2 := 2;
        elsif e0 < 35 then c2 := 1;
        elsif e0 < wm + 17 then c2 := 2;
        else c2 := 1;
        end if;
        if c1 = 1 and c2 = 1 then
          e := b2i(e0 > s0) + b2i(e1 > s1);
          o0 := imin(p0, s0) - b2i(p2 = 1 and p0 >= s0);
          o2 := imin(p1, s1) - b2i(p3 = 1 and p1 >= s1);
        elsif c1 = 2 and c2 = 1 then
          e := b2i(e0 > s0 + 17) + b2i(e1 > s1);
          o0 := s0 + 17 - b2i(p2 = 1 and p0 >= s0);
          o2 := imin(p1, s1) - b2i(p3 = 1 and p1 >= s1);
        elsif c1 = 1 and c2 = 2 then
          e := b2i(e1 > s0) + b2i(e0 > s1 + 17);
          o0 := s1 + 17 - b2i(p2 = 1);
          o2 := imin(p0, s0) - b2i(p3 = 1);
        else
          e := b2i(e0 > s0 + 17) + b2i(e1 > s1 + 17);
          o0 := s0 + 17 - b2i(p2 = 1);
          o2 := s1 + 17 - b2i(p3 = 1);
        end if;
        d := 0;
        if e = 1 then
          f0 := 0; f1 := 0;
          if p0 > o0 and (p1 <= o2 or o2 < s1) then
            f0 := p0 - o0; f1 := p1;
          elsif p0 <= o0 and (p1 > o2 or o2 < s1) then
            f0 := p0; f1 := p1 - o2;
          end if;
          d := fab_lat(f0, f1);
        elsif e = 2 then
          f0 := 0; f1 := 0; f5 := 0; f6 := 0;
          if p0 >= o0 and p1 >= o2 then
            f0 := o0; f1 := p1 - o2; f5 := p0 - o0; f6 := p1;
          elsif p1 >= o0 and p0 >= o2 then
            f0 := o2; f1 := p1 - o0; f5 := p0 - o2; f6 := p1;
          end if;
          d := imax(fab_lat(f5, f6), fab_lat(f0, f1));
        end if;
        x := d;
        if e = 1 or e = 2 then x := d + 1; end if;
        if e = 2 then x := x + 1; end if;
        return imax(2, x) + c1 * c2;
      elsif option = 1 then
        d0 := r(0);
        d1 := r(1);
        t0 := tiles(d0, wm);
        t1 := tiles(d1, 18);
        t2 := 0;
        if generation(family) /= 0 then
          if (wm + 17 < d0 and d0 <= wm + 34 and 52 < d1 and d1 <= wm + 34)
            or (wm < d0 and d0 <= wm + 17 and 35 < d1 and d1 <= wm + 17)
            or (wm < d0 and d0 <= wm + 17 and 52 < d1 and d1 <= wm + 34) then
            t1 := t1 - 1;
            t2 := 1;
          end if;
        end if;
        if generation(family) > 0 then
          return t0 * t1 + t2 + 2;
        end if;
        rep(3, lit("mg.lat.tiles", 98));
        return 0;
      end if;
      return 0;
    end if;
    rep(3, lit("mg.lat.construction", 78));
    return 0;
  end function;
end package body;
