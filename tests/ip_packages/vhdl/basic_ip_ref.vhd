-- Reference model of the basic-IP utility package: string-to-vector
-- conversion, lower-casing, minimum and ceiling division, the derivation
-- test over the family tree, the root name, the two root-group tests, the
-- generation code, the six-name tests and the slice port widths.
--
-- Written from the rules in words, independently of the compiled package;
-- the names and texts are the image values the package's documentation
-- gives (docs/ip-packages.md).
library ieee;
use ieee.std_logic_1164.all;

package basic_ip_ref is
  subtype name20 is string(1 to 20);
  type name20_array is array (natural range <>) of name20;
  type int_array is array (natural range <>) of integer;

  -- The family tree: entry k and the index of its parent (-1 for the root).
  constant tree : name20_array(0 to 48) := (
    "generic             ", "rova                ", "rovalta             ", "rovamed             ",
    "rovane              ", "silvane             ", "silvane2            ", "silvane3            ",
    "silvane4            ", "silvane5            ", "silvane6            ", "silvane7            ",
    "silvane8            ", "moravel             ", "moravel1            ", "moravel2            ",
    "moravel3            ", "moravel4            ", "moravel5            ", "moravel6            ",
    "moravel7            ", "dunmar              ", "dunmara             ", "dunmarb             ",
    "dunmarc             ", "rovalp              ", "rovaltaq            ", "rovamedq            ",
    "rovaneq             ", "rovahs              ", "rovasx              ", "rovadx              ",
    "rovaxm              ", "silvanelp           ", "silvane2q           ", "silvane3q           ",
    "silvane4q           ", "silvanehs           ", "silvanesx           ", "silvanedx           ",
    "silvanexm           ", "moravellp           ", "moravel1q           ", "moravel2q           ",
    "moravel3q           ", "moravelhs           ", "moravel5q           ", "moravel6q           ",
    "moravel7q           ");
  constant parent : int_array(0 to 48) := (
    -1, 0, 1, 1, 1, 0, 5, 5, 5, 5, 5, 5, 5, 0, 13, 13, 13, 13, 13, 13, 13, 0, 21, 21, 21,
    1, 2, 3, 4, 1, 1, 1, 1, 5, 6, 7, 8, 5, 5, 5, 5, 13, 14, 15, 16, 13, 18, 19, 20);

  -- Texts of the string-to-vector conversion's reports.
  constant width_failure : string := "string to vector conversion: width 0 or less gives an empty vector.";
  constant length_note : string := "string to vector conversion: the string is longer than the width";
  constant character_warning : string :=
    "string to vector conversion: a character other than 0, 1, U, u, X, x takes the fill value: ";

  -- A report text whose words the documentation does not give: '#'
  -- characters of its length (the comparison then checks the length only).
  function unknown_text(n : natural) return string;

  function to_vector(s : string; width : integer; fill : std_logic) return std_logic_vector;
  function to_vector0(s : string; width : integer) return std_logic_vector;
  function minimum(a, b : integer) return integer;
  function ceiling_division(a, b : integer) return integer;
  function lower(s : string) return string;
  function derives(child, ancestor : string; retry : boolean) return boolean;
  function derives(child, ancestor : string) return boolean;
  function root_name(family : string) return string;
  function first_group(family : string) return boolean;
  function second_group(family : string) return boolean;
  function six_names(family : string) return boolean;
  function generation(family : string) return integer;
  function second_group_flag(family : string) return integer;
  function six_names_1(family : string) return integer;
  function six_names_2(family : string) return integer;
  function zero return integer;
  function six_names_2b(family : string) return integer;
  function amult_width(family : string) return integer;
  function d_width(family : string) return integer;
end package;

package body basic_ip_ref is
  function unknown_text(n : natural) return string is
    constant r : string(1 to n) := (others => '#');
  begin
    return r;
  end function;

  function to_vector(s : string; width : integer; fill : std_logic) return std_logic_vector is
    constant l : natural := s'length;
    constant d : integer := width - l;
    variable r : std_logic_vector(1 to width) := (others => 'U');
    variable c : string(1 to l) := s;
  begin
    if width <= 0 then
      report width_failure severity failure;
    end if;
    if l > width then
      report length_note severity note;
    end if;
    r := (others => fill);
    if l /= 0 then
      for k in 1 to width loop
        if k > d then
          case c(k - d) is
            when '0' => r(k) := '0';
            when '1' => r(k) := '1';
            when 'U' | 'u' => r(k) := 'U';
            when 'X' | 'x' => r(k) := 'X';
            when others => report character_warning & c(k - d) severity warning;
          end case;
        end if;
      end loop;
    end if;
    return r;
  end function;

  function to_vector0(s : string; width : integer) return std_logic_vector is
  begin
    return to_vector(s, width, '0');
  end function;

  function minimum(a, b : integer) return integer is
  begin
    if a < b then
      return a;
    end if;
    return b;
  end function;

  function ceiling_division(a, b : integer) return integer is
  begin
    if a mod b /= 0 then
      return a / b + 1;
    end if;
    return a / b;
  end function;

  function lower(s : string) return string is
    variable r : string(s'low to s'high) := s;
    variable c : character;
  begin
    for k in s'low to s'high loop
      c := s(k);
      if c >= 'A' and c <= 'Z' then
        c := character'val(character'pos(c) + 32);
      end if;
      r(k) := c;
    end loop;
    return r;
  end function;

  -- The index of the entry equal to a 20-character name, -1 for none.
  function entry(name : name20) return integer is
  begin
    for k in tree'range loop
      if tree(k) = name then
        return k;
      end if;
    end loop;
    return -1;
  end function;

  function derives(child, ancestor : string; retry : boolean) return boolean is
    variable c, a : name20 := (others => ' ');
    variable k : integer;
  begin
    c(1 to child'length) := child;
    a(1 to ancestor'length) := ancestor;
    k := entry(c);
    while k >= 0 loop
      if tree(k) = a then
        return true;
      end if;
      k := parent(k);
    end loop;
    if retry then
      return derives(lower(child), lower(ancestor), false);
    end if;
    return false;
  end function;

  function derives(child, ancestor : string) return boolean is
  begin
    return derives(child, ancestor, true);
  end function;

  function root_name(family : string) return string is
  begin
    if derives(family, "rovalta", true) then return "rovalta"; end if;
    if derives(family, "rovamed", true) then return "rovamed"; end if;
    if derives(family, "rovane", true) then return "rovane"; end if;
    if derives(family, "moravel", true) then return "moravel"; end if;
    if derives(family, "silvane", true) then return "silvane"; end if;
    if derives(family, "dunmar", true) then return "dunmar"; end if;
    if derives(family, "rova", true) then return "rova"; end if;
    return "unknown root family";
  end function;

  function first_group(family : string) return boolean is
  begin
    return root_name(family) = "rovalta" or root_name(family) = "rovamed" or
           root_name(family) = "rovane" or root_name(family) = "rova";
  end function;

  function second_group(family : string) return boolean is
  begin
    return root_name(family) = "moravel" or root_name(family) = "silvane";
  end function;

  -- The six reference names that all four six-name tests hold.
  function any_of_six(family : string) return boolean is
  begin
    return derives(family, "rovalta", true) or derives(family, "rovamed", true) or
           derives(family, "rovane", true) or derives(family, "rova", true) or
           derives(family, "moravel", true) or derives(family, "silvane", true);
  end function;

  function six_names(family : string) return boolean is
  begin
    return any_of_six(family);
  end function;

  function generation(family : string) return integer is
  begin
    if first_group(family) then
      return 1;
    elsif second_group(family) then
      return 2;
    end if;
    return 0;
  end function;

  function second_group_flag(family : string) return integer is
  begin
    if second_group(family) then
      return 1;
    end if;
    return 0;
  end function;

  function six_names_1(family : string) return integer is
  begin
    if any_of_six(family) then
      return 1;
    end if;
    return 0;
  end function;

  function six_names_2(family : string) return integer is
  begin
    if any_of_six(family) then
      return 2;
    end if;
    return 0;
  end function;

  function zero return integer is
  begin
    return 0;
  end function;

  function six_names_2b(family : string) return integer is
  begin
    return six_names_2(family);
  end function;

  function amult_width(family : string) return integer is
  begin
    if second_group_flag(family) > 0 then
      return 27;
    end if;
    return 25;
  end function;

  function d_width(family : string) return integer is
  begin
    return amult_width(family);
  end function;
end package body;
