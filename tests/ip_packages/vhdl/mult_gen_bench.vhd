-- Sweep of the multiplier generator's reference model: tile counts and tile
-- records across the slice boundaries, the oriented operand record over
-- widths, types and minimum widths, slice counts, overflow counts, segments
-- and remainders over oriented records, the constant analysis over every
-- coefficient of up to six binary digits and some longer or odd ones, the
-- small integer functions, and the latency function across constructions,
-- build options, constant implementations, operands and families of every
-- generation.
library ieee;
use ieee.std_logic_1164.all;
use std.textio.all;
use work.ip_oracle_text.all;
use work.basic_ip_ref.all;
use work.mult_gen_ref.all;

entity mult_gen_bench is
end entity;

architecture sweep of mult_gen_bench is
  function ints(v : int_array) return string is
    variable l : line;
  begin
    for k in v'range loop
      if k /= v'low then
        write(l, string'(" "));
      end if;
      write(l, integer'image(v(k)));
    end loop;
    return l.all;
  end function;

  function rec(p : oriented_record) return string is
  begin
    return ints(p.p) & " " & b(p.exchanged);
  end function;

  -- The binary digits of code, n of them, most significant first.
  function digits(code, n : natural) return string is
    variable r : string(1 to n);
    variable c : natural := code;
  begin
    for k in n downto 1 loop
      r(k) := character'val(character'pos('0') + c mod 2);
      c := c / 2;
    end loop;
    return r;
  end function;

  procedure latency_case(family : string; wx, tx, wy, ty, construction, option, implementation : integer;
                         coefficient : string) is
  begin
    emit("latency " & arg(family) & " " & i(wx) & " " & i(tx) & " " & i(wy) & " " & i(ty) & " " & i(construction) &
         " " & i(option) & " " & i(implementation) & " " & arg(coefficient) & " = " &
         i(latency(family, wx, tx, wy, ty, construction, option, implementation, coefficient)));
  end procedure;
begin
  process
    variable families : text_array(0 to 7);
    variable coefficients : text_array(0 to 150);
    variable ncoef : natural := 0;
    variable p : oriented_record;
    variable c1, c2, e, wx : integer;
    variable o : segment_record;
    variable s : slice_record;
    variable fam : line;

    constant widths : int_array := (1, 2, 8, 10, 16, 17, 18, 19, 24, 25, 26, 27, 28, 30, 32, 35, 36, 42, 43, 44,
                                     45, 52, 53, 60, 62);
    constant lat_widths : int_array := (1, 2, 8, 16, 18, 24, 25, 27, 32, 35, 43, 53, 60);
    constant record_widths : int_array := (1, 17, 18, 19, 25, 26, 27, 34, 35, 36, 43, 44, 45, 52, 53, 61, 62);
    constant pairs : int_array := (1, 1, 2, 1, 1, 2, 2, 2, 3, 1, 0, 2);
  begin
    families(0) := new string'("rovalta");
    families(1) := new string'("rova");
    families(2) := new string'("silvane3");
    families(3) := new string'("Moravel");
    families(4) := new string'("dunmara");
    families(5) := new string'("nofamily");
    -- Under a descending range: an entry spelled backwards in upper case,
    -- which the retry's lower-casing reads forwards, and an unknown name.
    families(6) := new string'(downward("ENAVLIS"));
    families(7) := new string'(downward("nofamily"));

    for len in 1 to 6 loop
      for code in 0 to 2 ** len - 1 loop
        coefficients(ncoef) := new string'(digits(code, len));
        ncoef := ncoef + 1;
      end loop;
    end loop;
    coefficients(ncoef) := new string'("00101101");
    coefficients(ncoef + 1) := new string'("00010000");
    coefficients(ncoef + 2) := new string'("11111111");
    coefficients(ncoef + 3) := new string'("1111111110");
    coefficients(ncoef + 4) := new string'("10000000000000000000000000000001");
    coefficients(ncoef + 5) := new string'("0000000000000000000000000100000000");
    coefficients(ncoef + 6) := new string'("01x10");
    coefficients(ncoef + 7) := new string'("1x01");
    coefficients(ncoef + 8) := new string'("0 1 0");
    coefficients(ncoef + 9) := new string'("0110011111100000");
    coefficients(ncoef + 10) := new string'("1010101010101010101010101");
    ncoef := ncoef + 11;

    -- Ceiling log2 across the powers of two.
    for n in -2 to 70 loop
      emit("ceiling_log2 " & i(n) & " = " & i(ceiling_log2(n)));
    end loop;
    -- (defined up to 2 ** 30: above it the doubling leaves the INTEGER range)
    for k in 7 to 30 loop
      emit("ceiling_log2 " & i(2 ** k - 1) & " = " & i(ceiling_log2(2 ** k - 1)));
      emit("ceiling_log2 " & i(2 ** k) & " = " & i(ceiling_log2(2 ** k)));
      if k < 30 then
        emit("ceiling_log2 " & i(2 ** k + 1) & " = " & i(ceiling_log2(2 ** k + 1)));
      end if;
    end loop;

    -- Tile counts and records.
    for f in families'range loop
      fam := families(f);
      emit("slices " & arg(fam.all) & " = " & ints(slices(fam.all)));
      for d in -1 to 80 loop
        emit("first_tiles " & arg(fam.all) & " " & i(d) & " 0 = " & i(first_tiles(fam.all, d)));
      end loop;
      emit("first_tiles " & arg(fam.all) & " " & i(integer'high) & " 0 = " &
           i(first_tiles(fam.all, integer'high)));
      emit("first_tiles " & arg(fam.all) & " " & i(integer'low) & " 0 = " &
           i(first_tiles(fam.all, integer'low)));
      if f = 0 or f = 2 or f = 4 then
        for d0 in 20 to 66 loop
          for d1 in 30 to 66 loop
            emit("tiles " & arg(fam.all) & " " & i(d0) & " " & i(d1) & " = " & ints(tiles(fam.all, d0, d1)));
          end loop;
        end loop;
      end if;
      emit("tiles " & arg(fam.all) & " 0 0 = " & ints(tiles(fam.all, 0, 0)));
      emit("tiles " & arg(fam.all) & " 200 300 = " & ints(tiles(fam.all, 200, 300)));
    end loop;
    for d in -1 to 80 loop
      emit("second_tiles 0 " & i(d) & " = " & i(second_tiles(d)));
    end loop;
    emit("second_tiles 0 " & i(integer'high) & " = " & i(second_tiles(integer'high)));

    -- Small integer functions.
    for a in -1 to 4 loop
      for c in -1 to 4 loop
        for d in 0 to 2 loop
          emit("term_number " & i(a) & " " & i(c) & " " & i(d) & " = " & i(term_number(a, c, d)));
        end loop;
        emit("max_of " & i(a) & " " & i(c) & " = " & i(max_of(a, c)));
        emit("select_value " & i(a) & " " & i(c) & " true = " & i(select_value(a, c, true)));
        emit("select_value " & i(a) & " " & i(c) & " false = " & i(select_value(a, c, false)));
      end loop;
    end loop;
    emit("max_of " & i(integer'low) & " " & i(integer'high) & " = " & i(max_of(integer'low, integer'high)));
    for n in -2 to 120 loop
      emit("ternary_depth " & i(n) & " = " & i(ternary_depth(n)));
    end loop;
    emit("ternary_depth 1000000 = " & i(ternary_depth(1000000)));
    emit("ternary_depth " & i(integer'high) & " = " & i(ternary_depth(integer'high)));
    for a in -1 to 40 loop
      for c in -1 to 40 loop
        if (a + c) mod 3 = 0 or a < 3 or c < 3 then
          emit("fabric_latency " & i(a) & " " & i(c) & " = " & i(fabric_latency(a, c)));
        end if;
      end loop;
    end loop;
    for w in -13 to 30 loop
      for x in 0 to 1 loop
        for y in 0 to 1 loop
          for k in 1 to 9 loop
            if k = 1 or k = 4 or k = 6 or k = 9 then
              emit("input_width " & i(w) & " " & i(x) & " " & i(k) & " " & i(y) & " = " &
                   i(input_width(w, x, k, y)));
            end if;
          end loop;
        end loop;
      end loop;
    end loop;
    emit("input_width 7 0 -4 0 = " & i(input_width(7, 0, -4, 0)));
    for a in -20 to 40 loop
      for k in -4 to 9 loop
        if k = -4 or k = -1 or (k >= 1 and k <= 4) or k = 6 or k = 9 then
          emit("partial_products " & i(a) & " " & i(k) & " = " & i(partial_products(a, k)));
        end if;
      end loop;
    end loop;

    -- Constant analysis.
    for c in 0 to ncoef - 1 loop
      fam := coefficients(c);
      for t in 0 to 2 loop
        emit("bits_to_represent " & arg(fam.all) & " " & i(t) & " = " & i(bits_to_represent(fam.all, t)));
        emit("significant_width " & arg(fam.all) & " 40 " & i(t) & " false = " &
             i(significant_width(fam.all, 40, t, false)));
        emit("significant_width " & arg(fam.all) & " 40 " & i(t) & " true = " &
             i(significant_width(fam.all, 40, t, true)));
        for k in 1 to 2 loop
          emit("leading_digits " & arg(fam.all) & " " & i(t) & " " & i(k) & " = " &
               i(leading_digits(fam.all, t, k)));
          emit("power_of_two " & arg(fam.all) & " " & i(t) & " " & i(k) & " = " &
               b(power_of_two(fam.all, t, k)));
        end loop;
        for n in 0 to 3 loop
          if n <= fam'length + 1 then
            emit("resized " & arg(fam.all) & " 99 " & i(t) & " " & i(fam'length + n - 2) & " = " &
                 result(resized(fam.all, t, fam'length + n - 2)));
          end if;
        end loop;
      end loop;
      for k in 0 to 2 loop
        emit("trailing_zeros " & arg(fam.all) & " " & i(k - 1) & " = " & i(trailing_zeros(fam.all, k - 1)));
        emit("trailing_non_ones " & arg(fam.all) & " 0 " & i(k) & " = " & i(trailing_non_ones(fam.all, k)));
      end loop;
      for n in -1 to fam'length loop
        emit("all_zero " & arg(fam.all) & " " & i(n) & " = " & b(all_zero(fam.all, n)));
      end loop;
    end loop;
    emit("resized " & arg("") & " 0 1 3 = " & result(resized("", 1, 3)));
    emit("bits_to_represent " & arg("") & " 0 = " & i(bits_to_represent("", 0)));
    emit("bits_to_represent " & arg("") & " 1 = " & i(bits_to_represent("", 1)));
    emit("all_zero " & arg("0001") & " 9 = " & b(all_zero("0001", 9)));

    -- Oriented operand records over widths, types and minimum widths.
    for f in 0 to 4 loop
      if f /= 1 and f /= 3 then
        fam := families(f);
        for x in record_widths'range loop
          for y in record_widths'range loop
            for tx in 0 to 1 loop
              for ty in 0 to 1 loop
                s := slices(fam.all);
                emit("oriented " & arg(fam.all) & " " & i(record_widths(x)) & " " & i(record_widths(y)) & " " &
                     i(tx) & " " & i(ty) & " " & i(s(0)) & " " & i(s(1)) & " = " &
                     rec(oriented(fam.all, record_widths(x), record_widths(y), tx, ty, s(0), s(1))));
                if (x + y) mod 4 = 0 then
                  emit("oriented " & arg(fam.all) & " " & i(record_widths(x)) & " " & i(record_widths(y)) & " " &
                       i(tx) & " " & i(ty) & " 0 0 = " &
                       rec(oriented(fam.all, record_widths(x), record_widths(y), tx, ty, 0, 0)));
                  emit("oriented " & arg(fam.all) & " " & i(record_widths(x)) & " " & i(record_widths(y)) & " " &
                       i(tx + 2 * ty) & " " & i(2 - tx) & " 40 50 = " &
                       rec(oriented(fam.all, record_widths(x), record_widths(y), tx + 2 * ty, 2 - tx, 40, 50)));
                end if;
              end loop;
            end loop;
          end loop;
        end loop;
      end if;
    end loop;

    -- Slice counts, overflow counts, segments and remainders over oriented
    -- records (their exchange flag is not read).
    for f in 0 to 2 loop
      if f /= 1 then
        fam := families(f);
        s := slices(fam.all);
        for x in record_widths'range loop
          for y in record_widths'range loop
            for tx in 0 to 1 loop
              for ty in 0 to 1 loop
                p := ((record_widths(x), record_widths(y), tx, ty), false);
                c1 := first_slices(fam.all, p);
                c2 := second_slices(fam.all, p);
                emit("first_slices " & arg(fam.all) & " " & rec(p) & " = " & i(c1));
                emit("second_slices " & arg(fam.all) & " " & rec(p) & " = " & i(c2));
                for k in 0 to pairs'length / 2 - 1 loop
                  -- Every pair now and then, always the pair the counts give.
                  if (x + y + tx + ty) mod 3 = 0 or (pairs(2 * k) = c1 and pairs(2 * k + 1) = c2) then
                    e := overflow(pairs(2 * k), pairs(2 * k + 1), p, s);
                    o := segments(pairs(2 * k), pairs(2 * k + 1), p, s);
                    emit("overflow " & arg(fam.all) & " " & i(pairs(2 * k)) & " " & i(pairs(2 * k + 1)) & " " &
                         rec(p) & " " & ints(s) & " = " & i(e));
                    emit("segments " & arg(fam.all) & " " & i(pairs(2 * k)) & " " & i(pairs(2 * k + 1)) & " " &
                         rec(p) & " " & i(e) & " " & ints(s) & " = " & ints(o));
                  end if;
                  if pairs(2 * k) = c1 and pairs(2 * k + 1) = c2 then
                    for ee in 1 to 2 loop
                      emit("remainders " & rec(p) & " " & ints(o) & " " & i(ee) & " " & ints(s) & " = " &
                           ints(remainders(p, o, ee, s)));
                      emit("two_remainders " & rec(p) & " " & ints(o) & " " & i(ee) & " = " &
                           ints(two_remainders(p, o, ee)));
                    end loop;
                  end if;
                end loop;
              end loop;
            end loop;
          end loop;
        end loop;
      end if;
    end loop;

    -- The latency function: fabric and slice-based constructions over
    -- operand widths and types, every build option.
    for f in families'range loop
      fam := families(f);
      for x in lat_widths'range loop
        for y in lat_widths'range loop
          if f = 0 or f = 2 or f = 4 or (x + y) mod 5 = 0 then
            for t in 0 to 3 loop
              for construction in 0 to 1 loop
                for option in 0 to 2 loop
                  if option < 2 or (x + y + t) mod 8 = 0 then
                    latency_case(fam.all, lat_widths(x), t mod 2, lat_widths(y), t / 2, construction, option, 0,
                                 "1011");
                  end if;
                end loop;
              end loop;
            end loop;
          end if;
        end loop;
      end loop;
    end loop;
    -- Constant-coefficient multipliers over coefficients, implementations
    -- and operand widths (the second width is the coefficient's length, so
    -- that the all-zero test reads only its characters).
    for f in families'range loop
      fam := families(f);
      for c in 0 to ncoef - 1 loop
        for t in 0 to 3 loop
          for implementation in -1 to 4 loop
            -- (families of one generation and spelling once)
            if f mod 2 = 0 and ((implementation >= 0 and implementation <= 2) or c mod 10 = 0) then
              wx := (c + t + f) mod lat_widths'length;
              latency_case(fam.all, lat_widths(wx), t mod 2, coefficients(c)'length, t / 2, 2, t mod 2,
                           implementation, coefficients(c).all);
            end if;
          end loop;
        end loop;
      end loop;
      -- Constructions outside 0 to 2, and a second width shorter than the
      -- coefficient.
      latency_case(fam.all, 16, 0, 8, 0, -1, 0, 0, "00101101");
      latency_case(fam.all, 16, 0, 8, 0, 3, 0, 0, "00101101");
      latency_case(fam.all, 16, 1, 3, 1, 2, 0, 0, "00101101");
    end loop;
    wait;
  end process;
end architecture;
