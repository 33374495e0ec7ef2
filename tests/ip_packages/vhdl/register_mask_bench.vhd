-- Sweep of the register-enable mask: explicit register patterns over full
-- latencies; the even spread over full and requested latencies; every
-- operation code over implementation modes, usage levels, operand and
-- result formats (both precisions and the edges of each fraction-width
-- range), families of every generation and requested latencies on both
-- sides of each stored pattern's range; the register count over ranges of
-- a mask; the bit selector.
library ieee;
use ieee.std_logic_1164.all;
use std.textio.all;
use work.ip_oracle_text.all;
use work.basic_ip_ref.int_array;
use work.register_mask_values.all;
use work.register_mask_ref.all;

entity register_mask_bench is
end entity;

architecture sweep of register_mask_bench is

  -- The mask's elements, element 0 first, '1' for true.
  function elements(m : mask_type) return string is
    variable s : string(1 to 200);
  begin
    for k in 0 to 199 loop
      if m(k) then
        s(k + 1) := '1';
      else
        s(k + 1) := '0';
      end if;
    end loop;
    return s;
  end function;

  function mask_text(m : mask_type) return string is
  begin
    return "0 199 200 to " & elements(m);
  end function;

  procedure mask_case(w, fw, rw, rfw, requested, full, code, sel, u, mode, enable : integer; family : string) is
    constant m : mask_type := register_mask(w, fw, rw, rfw, requested, full, code, sel, u, mode, enable, family);
  begin
    emit("register_mask " & i(w) & " " & i(fw) & " 7 -7 0 1 " & i(rw) & " " & i(rfw) & " " & i(requested) & " " &
         i(full) & " " & i(code) & " " & i(sel) & " " & i(u) & " " & i(mode) & " " & i(enable) & " " & arg(family) &
         " = " & mask_text(m));
  end procedure;
begin
  process
    variable families : text_array(0 to 2);
    variable m : mask_type;
    -- Operand formats: both precisions, then the edges of the fraction-width
    -- ranges of the stored patterns.
    constant formats : int_array := (32, 24, 64, 53, 40, 17, 40, 18, 70, 61, 70, 62, 33, 24, 64, 52,
                                     60, 58, 60, 59, 60, 41, 60, 42, 60, 51, 40, 25, 30, 23);
    constant results : int_array := (32, 24, 64, 53);
    constant requests : int_array := (-1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 14, 15, 16, 17, 18, 19, 30);
    constant patterns : int_array := (0, 1, 5, 6, 255, 21845, 1000000, 1147483647);
    constant fulls : int_array := (0, 1, 2, 3, 8, 16, 20, 30);
  begin
    families(0) := new string'("rovane");
    families(1) := new string'("silvane2q");
    families(2) := new string'("dunmarc");

    -- Explicit register patterns.
    for p in patterns'range loop
      for f in fulls'range loop
        mask_case(32, 24, 32, 24, 1000000000 + patterns(p), fulls(f), 2, 0, 1, 1, 1, "rovane");
      end loop;
    end loop;

    -- The even spread (operation code 4 has no stored pattern).
    for full in 0 to 40 loop
      for requested in -1 to full + 2 loop
        mask_case(32, 24, 32, 24, requested, full, 4, 1, 0, 1, 1, "rovane");
      end loop;
    end loop;
    mask_case(32, 24, 32, 24, 150, 200, 4, 1, 0, 1, 1, "rovane");
    mask_case(32, 24, 32, 24, 999999999, 200, 4, 1, 0, 1, 1, "rovane");

    -- Operation codes 0 to 2 over modes, usage levels, formats, families and
    -- requested latencies.
    for code in 0 to 2 loop
      for mode in 0 to 2 loop
        for u in 0 to 3 loop
          for f in 0 to formats'length / 2 - 1 loop
            for r in 0 to results'length / 2 - 1 loop
              for fam in families'range loop
                for q in requests'range loop
                  if (code = 2 or r = 0) and (mode > 0 or q mod 6 = 0) and (fam = 0 or (mode = 1 and u > 0)) then
                    mask_case(formats(2 * f), formats(2 * f + 1), results(2 * r), results(2 * r + 1), requests(q), 20,
                              code, 0, u, mode, 1, families(fam).all);
                  end if;
                end loop;
              end loop;
            end loop;
          end loop;
        end loop;
      end loop;
    end loop;

    -- Operation code 3: its whole vector changed one or two places before
    -- the end; code 5 with a full latency of 6; code 6 over operand widths.
    for full in 4 to 20 loop
      for requested in full - 3 to full + 1 loop
        mask_case(32, 24, 32, 24, requested, full, 3, 0, 1, 1, 1, "rovane");
      end loop;
    end loop;
    for full in 5 to 7 loop
      for requested in -1 to 8 loop
        mask_case(32, 24, 32, 24, requested, full, 5, 0, 1, 1, 1, "rovane");
      end loop;
    end loop;
    for w in 8 to 33 loop
      if w <= 9 or w >= 32 or w = 20 then
        for requested in -1 to 12 loop
          mask_case(w, 8, 32, 24, requested, 10, 6, 0, 1, 1, 1, "rovane");
        end loop;
      end if;
    end loop;

    -- Operation code 7: the stored patterns of either precision and usage
    -- level, switched off or not selected.
    for sel in 0 to 2 loop
      for enable in 0 to 1 loop
        for f in 0 to 2 loop
          for u in -1 to 3 loop
            if sel = 1 and enable = 1 and f < 2 and u >= 0 and u <= 2 then
              for requested in -1 to 59 loop
                mask_case(formats(2 * f), formats(2 * f + 1), 32, 24, requested, 60, 7, sel, u, 1, enable, "rovane");
              end loop;
            else
              for requested in 57 to 61 loop
                mask_case(formats(2 * f), formats(2 * f + 1), 32, 24, requested, 60, 7, sel, u, 1, enable, "rovane");
              end loop;
              mask_case(formats(2 * f), formats(2 * f + 1), 32, 24, 5, 60, 7, sel, u, 1, enable, "rovane");
            end if;
          end loop;
        end loop;
      end loop;
    end loop;

    -- Operation codes outside 0 to 7.
    for code in -1 to 8 loop
      if code < 0 or code > 7 then
        mask_case(32, 24, 32, 24, 5, 10, code, 1, 1, 1, 1, "rovane");
      end if;
    end loop;

    -- The register count over ranges of a mask.
    for k in 0 to 199 loop
      m(k) := (k mod 3 = 0) or (k mod 7 = 2);
    end loop;
    for start in 0 to 199 loop
      if start mod 11 = 0 or start = 199 or start = 1 then
        for count in -1 to 200 - start loop
          if count <= 3 or count mod 17 = 0 or count = 200 - start then
            emit("register_count " & q(elements(m)) & " " & i(start) & " " & i(count) & " = " &
                 i(register_count(m, start, count)));
          end if;
        end loop;
      end if;
    end loop;

    emit("bit_selector " & q("010011") & " = " & std_logic'image(bit_selector("010011"))(2));
    emit("bit_selector " & q("10U0ZX") & " = " & std_logic'image(bit_selector("10U0ZX"))(2));
    emit("bit_selector " & q("11111H") & " = " & std_logic'image(bit_selector("11111H"))(2));
    wait;
  end process;
end architecture;
