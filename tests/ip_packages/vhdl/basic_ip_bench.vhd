-- Sweep of the basic-IP utility package's reference model: every function
-- over the family names (each entry of the tree, upper-case and mixed-case
-- spellings, trailing blanks, other ranges, unknown names), the derivation
-- test over all ordered pairs of entries with and without retry, the
-- string-to-vector conversion over short strings, widths and fill values,
-- and the two integer operations.
library ieee;
use ieee.std_logic_1164.all;
use work.velta_oracle.all;
use work.ip_oracle_text.all;
use work.basic_ip_ref.all;
use std.textio.all;

entity basic_ip_bench is
end entity;

architecture sweep of basic_ip_bench is

  -- s without its trailing blanks.
  function trimmed(s : string) return string is
  begin
    for k in s'high downto s'low loop
      if s(k) /= ' ' then
        return s(s'low to k);
      end if;
    end loop;
    return "";
  end function;

  function upper(s : string) return string is
    variable r : string(s'range) := s;
  begin
    for k in s'range loop
      if s(k) >= 'a' and s(k) <= 'z' then
        r(k) := character'val(character'pos(s(k)) - 32);
      end if;
    end loop;
    return r;
  end function;

  -- Upper case in every second position.
  function mixed(s : string) return string is
    variable r : string(s'range) := s;
  begin
    for k in s'range loop
      if (k - s'low) mod 2 = 0 then
        r(k) := upper(s(k to k))(k);
      end if;
    end loop;
    return r;
  end function;

  -- s under the range (left to left + n - 1).
  function from(s : string; left : positive) return string is
    variable r : string(left to left + s'length - 1) := s;
  begin
    return r;
  end function;

  function reversed(s : string) return string is
    variable r : string(1 to s'length);
  begin
    for k in 0 to s'length - 1 loop
      r(k + 1) := s(s'high - k);
    end loop;
    return r;
  end function;

  procedure family_cases(f : string) is
  begin
    emit("lower " & arg(f) & " = " & result(lower(f)));
    emit("root_name " & arg(f) & " = " & result(root_name(f)));
    emit("first_group " & arg(f) & " = " & b(first_group(f)));
    emit("second_group " & arg(f) & " = " & b(second_group(f)));
    emit("six_names " & arg(f) & " = " & b(six_names(f)));
    emit("generation " & arg(f) & " = " & i(generation(f)));
    emit("second_group_flag " & arg(f) & " = " & i(second_group_flag(f)));
    emit("six_names_1 " & arg(f) & " = " & i(six_names_1(f)));
    emit("six_names_2 " & arg(f) & " = " & i(six_names_2(f)));
    emit("six_names_2b " & arg(f) & " = " & i(six_names_2b(f)));
    emit("amult_width " & arg(f) & " = " & i(amult_width(f)));
    emit("d_width " & arg(f) & " = " & i(d_width(f)));
  end procedure;

  procedure derivation_cases(c, a : string) is
  begin
    emit("derives " & arg(c) & " " & arg(a) & " = " & b(derives(c, a)));
    emit("derives_retry " & arg(c) & " " & arg(a) & " true = " & b(derives(c, a, true)));
    emit("derives_retry " & arg(c) & " " & arg(a) & " false = " & b(derives(c, a, false)));
  end procedure;
begin
  process
    variable names : text_array(0 to 48);
    variable strangers : text_array(0 to 13);
    variable l : line;
    constant ints : int_array(0 to 9) := (integer'low, -17, -7, -1, 0, 1, 2, 7, 17, integer'high);
    constant alphabet : string := "01uXa";
    constant fills : std_logic_vector(0 to 2) := "0HZ";
    constant widths : int_array(0 to 5) := (-1, 0, 1, 3, 4, 6);
    variable s : line;
    variable n : natural;
  begin
    for k in tree'range loop
      names(k) := new string'(trimmed(tree(k)));
    end loop;
    -- Names outside the tree: near misses, blanks in front, the empty
    -- name, a full 20-character name, characters above 127 and a control
    -- character.
    strangers(0) := new string'("");
    strangers(1) := new string'("rov");
    strangers(2) := new string'("rovaltax");
    strangers(3) := new string'("generic2");
    strangers(4) := new string'(" rova");
    strangers(5) := new string'("unknown");
    strangers(6) := new string'("abcdefghijklmnopqrst");
    strangers(7) := new string'("rov" & character'val(193));
    strangers(8) := new string'("rova" & character'val(0));
    strangers(9) := new string'("silvane9");
    strangers(10) := new string'("moravel8q");
    strangers(11) := new string'("dunmard");
    strangers(12) := new string'("rova" & character'val(9));
    strangers(13) := new string'("ROV" & character'val(193));

    -- One-family functions.
    for k in names'range loop
      family_cases(names(k).all);
      family_cases(upper(names(k).all));
      family_cases(mixed(names(k).all));
      family_cases(tree(k));
      family_cases(names(k).all & " ");
      family_cases(downward(names(k).all));
      family_cases(downward(upper(names(k).all)));
      family_cases(downward(reversed(names(k).all)));
      family_cases(downward(reversed(upper(names(k).all))));
      family_cases(from(upper(names(k).all), 5));
    end loop;
    for k in strangers'range loop
      family_cases(strangers(k).all);
      family_cases(upper(strangers(k).all));
    end loop;
    emit("zero = " & i(zero));

    -- The derivation test over every ordered pair of entries, then in
    -- other spellings against a few ancestors.
    for c in names'range loop
      for a in names'range loop
        derivation_cases(names(c).all, names(a).all);
      end loop;
    end loop;
    for c in names'range loop
      for a in 0 to 5 loop
        derivation_cases(upper(names(c).all), names(a).all);
        derivation_cases(names(c).all, upper(names(a).all));
        derivation_cases(mixed(names(c).all), mixed(names(a).all));
        derivation_cases(tree(c), names(a).all & "  ");
        derivation_cases(downward(names(c).all), names(a).all);
        derivation_cases(downward(reversed(upper(names(c).all))), downward(names(a).all));
      end loop;
    end loop;
    for c in strangers'range loop
      for a in 0 to 5 loop
        derivation_cases(strangers(c).all, names(a).all);
        derivation_cases(names(a).all, strangers(c).all);
      end loop;
    end loop;

    -- The string-to-vector conversion over every string of up to three
    -- characters of the alphabet.
    for len in 0 to 3 loop
      for code in 0 to alphabet'length ** len - 1 loop
        deallocate(s);
        s := new string(1 to len);
        n := code;
        for p in 1 to len loop
          s(p) := alphabet(n mod alphabet'length + 1);
          n := n / alphabet'length;
        end loop;
        for w in widths'range loop
          for f in fills'range loop
            emit("to_vector " & arg(s.all) & " " & i(widths(w)) & " '" & chr(fills(f)) & "' = " &
                 img(to_vector(s.all, widths(w), fills(f))));
          end loop;
          emit("to_vector0 " & arg(s.all) & " " & i(widths(w)) & " = " & img(to_vector0(s.all, widths(w))));
        end loop;
      end loop;
    end loop;
    emit("to_vector " & arg("0 1") & " 6 'X' = " & img(to_vector("0 1", 6, 'X')));
    emit("to_vector " & arg(downward("1U0")) & " 4 '0' = " & img(to_vector(downward("1U0"), 4, '0')));

    -- Minimum and ceiling division.
    for x in ints'range loop
      for y in ints'range loop
        emit("minimum " & i(ints(x)) & " " & i(ints(y)) & " = " & i(minimum(ints(x), ints(y))));
        if ints(y) /= 0 and not (ints(x) = integer'low and ints(y) = -1) then
          emit("ceiling_division " & i(ints(x)) & " " & i(ints(y)) & " = " &
               i(ceiling_division(ints(x), ints(y))));
        end if;
      end loop;
    end loop;
    wait;
  end process;
end architecture;
