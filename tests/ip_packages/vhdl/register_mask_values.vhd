-- The image values the register-enable mask reads: which stored patterns
-- exist (a row per operation, format and usage combination, one pattern
-- per latency in the row's range), and the values of the patterns, the
-- whole-vector constants, the mask's initial and reset values, the pattern
-- vector's initial value and the note's text, as the package's
-- documentation gives them (docs/ip-packages.md).
library ieee;
use ieee.std_logic_1164.all;

package register_mask_values is
  type mask_type is array (0 to 199) of boolean;

  -- The rows of stored patterns.
  constant code01_mode2_single : integer := 0;
  constant code01_mode2_double : integer := 1;
  constant code01_mode1_logic : integer := 2;
  constant code01_mode1_dsp_single : integer := 3;
  constant code01_mode1_dsp_double : integer := 4;
  constant code2_mode2_u2_double : integer := 5;
  constant code2_u1_single : integer := 6;
  constant code2_u2_narrow : integer := 7;
  constant code2_u2_wide : integer := 8;
  constant code2_u3_single : integer := 9;
  constant code2_u3_narrow : integer := 10;
  constant code2_u3_wide : integer := 11;
  constant code2_kind3_u1 : integer := 12;
  constant code2_kind3_u2 : integer := 13;
  constant code2_kind3_u3 : integer := 14;
  constant code5 : integer := 15;
  constant code6 : integer := 16;
  constant code7_single_u0 : integer := 17;  -- then u1, u2
  constant code7_double_u0 : integer := 20;  -- then u1, u2
  constant row_count : integer := 23;

  type row_table is array (0 to row_count - 1) of integer;
  constant first_latency : row_table := (4, 4, 7, 0, 0, 5, 6, 5, 15, 3, 7, 17, 8, 8, 9, 0, 0, 0, 0, 0, 0, 0, 0);
  constant last_latency : row_table := (7, 7, 11, 12, 15, 9, 7, 7, 17, 5, 8, 18, 14, 14, 15, 5, 5, 24, 21, 29,
                                        40, 45, 57);
  constant pattern_length : row_table := (8, 8, 12, 12, 15, 10, 8, 8, 18, 6, 9, 19, 15, 15, 16, 6, 6, 24, 21, 29,
                                          40, 45, 57);

  constant mask_initial : mask_type;
  constant mask_reset : mask_type;
  constant pattern_initial : std_logic_vector(199 downto 0);
  constant mask_note : string;

  -- The whole-vector constant of operation code 3, 5, 6 or 7.
  function whole_vector(code : integer) return std_logic_vector;
  -- The stored pattern of a row for a latency in its range, its length the
  -- row's pattern length, its left element the pattern's element length - 1.
  function stored_pattern(row, latency : integer) return std_logic_vector;
end package;

package body register_mask_values is
  -- No register anywhere in the mask's initial and reset values; the
  -- pattern vector starts '0' everywhere; the whole-vector constants have a
  -- register ('1') at every stage.
  constant mask_initial : mask_type := (others => false);
  constant mask_reset : mask_type := (others => false);
  constant pattern_initial : std_logic_vector(199 downto 0) := (others => '0');
  constant mask_note : string := "building the mask";

  function whole_vector(code : integer) return std_logic_vector is
    constant v : std_logic_vector(199 downto 0) := (others => '1');
  begin
    return v;
  end function;

  -- lat registers spread evenly over the row's L stages: in even rows stage
  -- k has one where floor((k + 1) lat / L) > floor(k lat / L) (the last
  -- stage always), in odd rows where the ceilings differ (stage 0 always).
  function stored_pattern(row, latency : integer) return std_logic_vector is
    constant l : integer := pattern_length(row);
    variable v : std_logic_vector(l - 1 downto 0) := (others => '0');
    variable here, next_one : integer;
  begin
    for k in 0 to l - 1 loop
      if row mod 2 = 0 then
        here := (k * latency) / l;
        next_one := ((k + 1) * latency) / l;
      else
        here := (k * latency + l - 1) / l;
        next_one := ((k + 1) * latency + l - 1) / l;
      end if;
      if next_one > here then
        v(k) := '1';
      end if;
    end loop;
    return v;
  end function;
end package body;
