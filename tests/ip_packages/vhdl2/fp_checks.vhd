-- Format checks and the generic checker of a floating-point operator. Every
-- broken rule reports a note made of pool texts, names, integer images and
-- carriage returns; the checker then closes an invalid configuration with
-- one failure report and returns its resolved configuration record.
use work.v2_out.all;
use work.v2_fp_base.all;

package v2_fp_checks is
  impure function min_exponent(x : integer) return integer;
  impure function exponent_test(w, fw, x : integer) return boolean;
  impure function conversion_check(w, fw, xw, xfw : integer; fname, xname : string) return boolean;
  impure function float_check(w, fw : integer; name : string) return boolean;
  impure function fixed_check(w, fw : integer; name : string) return boolean;

  -- The checker's 67 integer parameters in frame order (index i at frame
  -- offset 0x40 + 4i) and its 66-word record.
  subtype generics is int_vector(0 to 66);
  subtype config_record is int_vector(0 to 65);
  -- Parameter indices; operation flag k is at k - 1.
  constant W1 : natural := 18;
  constant FW1 : natural := 19;
  constant W2 : natural := 20;
  constant FW2 : natural := 21;
  constant W3 : natural := 22;
  constant FW3 : natural := 23;
  constant RW : natural := 24;
  constant RFW : natural := 25;
  constant SEL6 : natural := 26;
  constant REQ : natural := 27;
  constant MODE : natural := 28;
  constant USAGE : natural := 29;
  constant II : natural := 30;
  constant PT1 : natural := 31;
  constant ST1 : natural := 34;  -- status options 1 to 6 at 34 to 39
  constant RO1 : natural := 40;
  constant RO2 : natural := 41;
  constant FLOW : natural := 42;
  constant O1SB : natural := 43;
  constant O1MK : natural := 44;
  constant O2P : natural := 45;  -- present, side-band, marker
  constant O3P : natural := 48;
  constant OPP : natural := 51;
  constant RSB : natural := 54;
  constant RMK : natural := 55;
  constant RMS : natural := 56;
  constant O1DW : natural := 57;  -- data width, side-band width
  constant O2DW : natural := 59;
  constant O3DW : natural := 61;
  constant OPDW : natural := 63;
  constant RDW : natural := 65;
  constant RSW : natural := 66;
  function flag(g : generics; k : positive) return integer;
  -- A valid configuration of the operation of flag k (0: flags 1 and 2
  -- together; 19: 15 and 16; 20: 17 and 18).
  function valid_generics(k : natural) return generics;
  impure function generic_check(g : generics) return config_record;
  -- The record with '?' for the word the checker leaves as it is.
  function image(r : config_record) return string;
end package;

package body v2_fp_checks is
  impure function min_exponent(x : integer) return integer is
  begin
    return bits(x + 2) + 1;
  end function;

  impure function exponent_test(w, fw, x : integer) return boolean is
  begin
    return w - fw >= min_exponent(x);
  end function;

  impure function conversion_check(w, fw, xw, xfw : integer; fname, xname : string) return boolean is
  begin
    if w - fw < min_exponent(xw) then
      rep(0, lit("cv.a", 78) & img(w - fw) & lit("cv.b", 16) & fname & lit("cv.c", 11) & fname & lit("cv.d", 16)
        & RET & lit("cv.e", 65) & xname & lit("cv.f", 14) & xname & lit("cv.g", 17) & RET & lit("cv.h", 32)
        & img(min_exponent(xw)) & lit("cv.i", 1) & RET & lit("cv.j", 132));
      return false;
    end if;
    return true;
  end function;

  impure function float_check(w, fw : integer; name : string) return boolean is
    variable ok : boolean := true;
    constant e : integer := w - fw;
  begin
    if not exponent_test(w, fw, fw) then
      rep(0, lit("fl1.a", 48) & img(e) & lit("fl1.b", 16) & name & lit("fl1.c", 11) & name & lit("fl1.d", 16)
        & RET & lit("fl1.e", 53) & name & lit("fl1.f", 48) & img(bits(fw + 2) + 1) & lit("fl1.g", 1) & RET
        & lit("fl1.h", 85));
      ok := false;
    end if;
    if e < 4 then
      rep(0, lit("fl2.a", 48) & img(e) & lit("fl2.b", 16) & name & lit("fl2.c", 11) & name & lit("fl2.d", 16)
        & RET & lit("fl2.e", 54) & img(4) & lit("fl2.f", 1));
      ok := false;
    end if;
    if e > 16 then
      rep(0, lit("fl3.a", 48) & img(e) & lit("fl3.b", 16) & name & lit("fl3.c", 11) & name & lit("fl3.d", 16)
        & RET & lit("fl3.e", 54) & img(16) & lit("fl3.f", 1));
      ok := false;
    end if;
    if fw < 4 then
      rep(0, lit("fl4.a", 48) & img(fw) & lit("fl4.b", 16) & name & lit("fl4.c", 16) & RET & lit("fl4.d", 54)
        & img(4) & lit("fl4.e", 1));
      ok := false;
    end if;
    if fw > 64 then
      rep(0, lit("fl5.a", 48) & img(fw) & lit("fl5.b", 16) & name & lit("fl5.c", 16) & RET & lit("fl5.d", 54)
        & img(64) & lit("fl5.e", 1));
      ok := false;
    end if;
    return ok;
  end function;

  impure function fixed_check(w, fw : integer; name : string) return boolean is
    variable ok : boolean := true;
  begin
    if fw < 0 then
      rep(0, lit("fx1.a", 50) & img(fw) & lit("fx1.b", 16) & name & lit("fx1.c", 16) & RET & lit("fx1.d", 32)
        & img(0) & lit("fx1.e", 1));
      ok := false;
    end if;
    if fw > 64 then
      rep(0, lit("fx2.a", 50) & img(fw) & lit("fx2.b", 16) & name & lit("fx2.c", 16) & RET & lit("fx2.d", 32)
        & img(64) & lit("fx2.e", 1));
      ok := false;
    end if;
    if w - fw <= 0 then
      rep(0, lit("fx3.a", 49) & img(w - fw) & lit("fx3.b", 16) & name & lit("fx3.c", 11) & name
        & lit("fx3.d", 16) & RET & lit("fx3.e", 32) & img(1) & lit("fx3.f", 1));
      ok := false;
    end if;
    if w < 4 then
      rep(0, lit("fx4.a", 47) & img(w) & lit("fx4.b", 16) & name & lit("fx4.c", 7) & RET & lit("fx4.d", 32)
        & img(4) & lit("fx4.e", 1));
      ok := false;
    end if;
    if w > 64 then
      rep(0, lit("fx5.a", 47) & img(w) & lit("fx5.b", 16) & name & lit("fx5.c", 7) & RET & lit("fx5.d", 32)
        & img(64) & lit("fx5.e", 1));
      ok := false;
    end if;
    return ok;
  end function;

  function flag(g : generics; k : positive) return integer is
  begin
    return g(k - 1);
  end function;

  function up8(w : integer) return integer is
  begin
    return ((w + 7) / 8) * 8;
  end function;

  function valid_generics(k : natural) return generics is
    variable g : generics := (others => 0);
    variable one_operand : boolean;
  begin
    case k is
      when 0 => g(0) := 1; g(1) := 1;
      when 19 => g(14) := 1; g(15) := 1;
      when 20 => g(16) := 1; g(17) := 1;
      when others => g(k - 1) := 1;
    end case;
    g(W1 to RFW) := (32, 24, 32, 24, 32, 24, 32, 24);
    if k = 7 then g(W1) := 32; g(FW1) := 0; end if;           -- fixed-point operand
    if k = 8 then g(RW) := 32; g(RFW) := 0; end if;           -- fixed-point result
    if k = 9 then g(RW) := 64; g(RFW) := 53; end if;          -- single to double
    if k = 6 then g(RW) := 1; end if;                         -- one-element result
    g(REQ) := 1000;
    g(MODE) := 1;
    g(II) := 1;
    g(FLOW) := 1;
    one_operand := k = 5 or (k >= 10 and k <= 14) or k = 17 or k = 18 or k = 20 or k = 7 or k = 8 or k = 9;
    if not one_operand then g(O2P) := 1; end if;
    if k = 15 or k = 16 or k = 19 then g(O3P) := 1; end if;
    if k = 0 or k = 19 or k = 20 then g(OPP) := 1; end if;
    if k = 17 or k = 18 or k = 20 then
      g(O1MK) := 1; g(RMK) := 1; g(RMS) := 1;
    end if;
    g(O1DW) := up8(g(W1));
    if g(O2P) = 1 then g(O2DW) := up8(g(W2)); end if;
    if g(O3P) = 1 then g(O3DW) := up8(g(W3)); end if;
    if g(OPP) = 1 then g(OPDW) := 8; end if;
    g(RDW) := up8(g(RW));
    return g;
  end function;

  function image(r : config_record) return string is
  begin
    return join(r(0 to 8)) & " ? " & join(r(10 to 65));
  end function;

  impure function generic_check(g : generics) return config_record is
    variable r : config_record := (others => 0);
    variable valid : boolean := true;
    variable n : integer;
    variable e_o1mk, e_rmk, e_rms, e_st4, e_o2p, e_o3p : integer;
    variable s, present, bound : integer;
    variable two_operand, needed : boolean;
    variable markers : int_vector(1 to 4);
    type length_table is array (1 to 18) of natural;
    constant flag_note : length_table := (43, 48, 48, 46, 44, 47, 50, 50, 50, 45, 50, 48, 49, 51, 43, 43, 53, 53);

    procedure note(text : string) is
    begin
      rep(0, lit("P", 43) & text);
      valid := false;
    end procedure;

    impure function f(k : positive) return integer is
    begin
      return g(k - 1);
    end function;

    -- A 0/1 rule on a value whose note is one text naming it.
    procedure zero_one(v : integer; id : string; len : natural; name : string) is
    begin
      if v /= 0 and v /= 1 then
        note(lit(id, len, name));
      end if;
    end procedure;

    procedure check(ok : boolean) is
    begin
      if not ok then valid := false; end if;
    end procedure;

    type source_list is array (natural range <>) of integer;
    type marker_case is record
      first, second, third, operation : integer;
    end record;
    type marker_cases is array (1 to 16) of marker_case;
    constant cases : marker_cases := (
      (0, 0, 0, 0), (1, 0, 0, 0), (0, 1, 0, 0), (0, 0, 1, 0), (0, 0, 0, 1), (1, 1, 0, 0), (1, 1, 1, 0),
      (1, 0, 1, 0), (1, 0, 1, 1), (0, 1, 1, 0), (1, 0, 0, 1), (0, 1, 0, 1), (1, 1, 0, 1), (0, 0, 1, 1),
      (0, 1, 1, 1), (1, 1, 1, 1));

    function sources(c : integer) return int_vector is
    begin
      case c is
        when 2 => return (0 => 1);
        when 3 => return (0 => 2);
        when 4 => return (0 => 3);
        when 5 => return (0 => 4);
        when 6 => return (1, 2, 16, 17);
        when 7 => return (1, 2, 3, 16, 17);
        when 8 => return (1, 3, 16, 17);
        when 9 => return (1, 3, 4, 16, 17);
        when 10 => return (2, 3, 16, 17);
        when 11 => return (1, 4, 16, 17);
        when 12 => return (2, 4, 16, 17);
        when 13 => return (1, 2, 4, 16, 17);
        when 14 => return (3, 4, 16, 17);
        when 15 => return (2, 3, 4, 16, 17);
        when others => return (1, 2, 3, 4, 16, 17);
      end case;
    end function;

    function allows(c, source : integer) return boolean is
      constant list : int_vector := sources(c);
    begin
      for i in list'range loop
        if list(i) = source then return true; end if;
      end loop;
      return false;
    end function;

    function closing_length(c : integer) return natural is
    begin
      case c is
        when 2 | 3 | 4 => return 32;
        when 5 | 6 | 8 | 10 => return 40;
        when 7 => return 46;
        when 11 | 12 | 14 => return 48;
        when 9 | 13 | 15 => return 51;
        when others => return 53;
      end case;
    end function;

    function marker_note(c : integer) return string is
      constant list : int_vector := sources(c);
      constant id : string := "mk" & img(c);
      function listed(i : integer) return string is
      begin
        if i = list'high then return img(list(i)); end if;
        return img(list(i)) & lit(id & ".s" & img(i), 4) & listed(i + 1);
      end function;
    begin
      return lit(id & ".a", 27) & listed(list'low) & lit(id & ".z", closing_length(c));
    end function;

    variable which : integer;
    variable allowed : boolean;
  begin
    n := flag_count((g(0), g(1), g(2), g(3), g(4), g(5), g(6), g(7), g(8), g(9), g(10), g(11), g(12), g(13),
                     g(14), g(15), g(16), g(17)));
    e_o1mk := g(O1MK); e_rmk := g(RMK); e_rms := g(RMS); e_st4 := g(ST1 + 3); e_o2p := g(O2P); e_o3p := g(O3P);
    -- Accumulator override.
    if f(17) /= 0 or f(18) /= 0 then
      e_o1mk := 1; e_rmk := 1; e_rms := 1; e_st4 := 0; e_o2p := 0; e_o3p := 0;
    end if;

    -- Operation rules.
    if g(MODE) /= 1 and g(MODE) /= 2 then
      note(lit("O1.a", 42, "implementation_mode") & img(1) & lit("O1.b", 4) & img(2) & lit("O1.c", 1));
    end if;
    r(27) := g(MODE);
    for k in 1 to 18 loop
      if f(k) /= 0 and f(k) /= 1 then
        note(lit("O" & img(k + 1), flag_note(k)));
      end if;
    end loop;
    if n >= 2 and not (n = 2 and ((f(1) = 1 and f(2) = 1 and (g(MODE) = 1 or g(MODE) = 2))
                                  or (f(15) = 1 and f(16) = 1) or (f(17) = 1 and f(18) = 1))) then
      note(lit("O20", 64));
    end if;
    if n <= 0 then
      note(lit("O21", 39));
    end if;
    if g(MODE) = 2 then
      if f(1) /= 1 and f(2) /= 1 and f(3) /= 1 and f(17) /= 1 and f(18) /= 1 then
        note(lit("O22.a", 79) & lit("O22.b", 21) & lit("O22.c", 66));
      end if;
      if (f(1) = 1 or f(2) = 1) and not ((g(RW) = 64 and g(FW1) = 53) or (g(RW) = 32 and g(FW1) = 24)) then
        note(lit("O23.a", 71) & lit("O23.b", 66));
      end if;
      if f(3) = 1 and not (g(RW) = 64 and g(FW1) = 53) then
        note(lit("O24.a", 59) & lit("O24.b", 66));
      end if;
    end if;
    r(0 to 8) := g(0 to 8);
    r(10 to 16) := g(11 to 17);

    -- Format rules.
    if g(MODE) = 1 then
      if f(7) = 1 then
        check(fixed_check(g(W1), g(FW1), "a"));
        check(conversion_check(g(RW), g(RFW), g(W1), g(FW1), "result", "a"));
        check(float_check(g(RW), g(RFW), "result"));
      elsif f(8) = 1 then
        check(float_check(g(W1), g(FW1), "a"));
        check(fixed_check(g(RW), g(RFW), "result"));
        check(conversion_check(g(W1), g(FW1), g(RW), g(RFW), "a", "result"));
      elsif f(5) = 1 or f(10) = 1 or f(11) = 1 or f(12) = 1 or f(13) = 1 or f(14) = 1 or f(17) = 1
        or f(18) = 1 then
        check(float_check(g(W1), g(FW1), "a"));
        if not (g(W1) = g(RW) and g(FW1) = g(RFW)) then
          note(lit("F3.a", 61) & RET & lit("F3.b", 35) & RET & lit("F3.c", 46));
        end if;
      elsif f(9) = 1 then
        check(float_check(g(W1), g(FW1), "a"));
        check(float_check(g(RW), g(RFW), "result"));
      elsif f(6) = 1 then
        check(float_check(g(W1), g(FW1), "a"));
        if g(SEL6) = 7 then
          if g(RW) /= 4 then note(lit("F5.four", 45)); end if;
        elsif g(RW) /= 1 then
          note(lit("F5.one", 45));
        end if;
      else
        check(float_check(g(W1), g(FW1), "a"));
        if not (g(W1) = g(RW) and g(FW1) = g(RFW) and g(W1) = g(W2) and g(FW1) = g(FW2)) then
          note(lit("F6.a", 56) & lit("F6.b", 18) & RET & lit("F6.c", 35) & lit("F6.d", 49) & RET & lit("F6.e", 31)
            & lit("F6.f", 46));
        end if;
      end if;
    end if;
    r(17 to 24) := g(W1 to RFW);
    r(30 to 32) := g(PT1 to PT1 + 2);

    -- Flag-6 selector, usage level, flow mode and latency.
    if f(6) = 1 and (g(SEL6) < 0 or g(SEL6) > 8) then
      note(lit("R1.a", 48) & lit("R1.b", 22) & img(g(SEL6)));
    end if;
    r(25) := g(SEL6);
    if g(USAGE) < 0 or g(USAGE) > 3 then
      note(lit("R2.a", 55) & lit("R2.b", 15) & img(g(USAGE)));
    end if;
    r(28) := g(USAGE);
    if g(FLOW) < 1 or g(FLOW) > 4 then
      note(lit("R3", 35));
    end if;
    r(41) := g(FLOW);
    case g(FLOW) is
      when 1 =>
        if f(12) /= 1 and g(REQ) <= 0 then note(lit("R4.1a", 69) & img(1) & lit("R4.1b", 1)); end if;
      when 2 =>
        if f(12) /= 1 and g(REQ) < 3 then note(lit("R4.2a", 70) & img(2) & lit("R4.2b", 1)); end if;
      when 3 =>
        if f(12) /= 1 and g(REQ) < 0 then note(lit("R4.3a", 77) & img(3) & lit("R4.3b", 1)); end if;
      when 4 =>
        if f(12) /= 1 and g(REQ) <= 0 then note(lit("R4.4a", 70) & img(4) & lit("R4.4b", 1)); end if;
      when others =>
        rep(3, lit("P", 43) & lit("R4.x", 51));
    end case;
    if g(REQ) > 1000 and g(REQ) < 1000000000 then
      note(lit("R5.a", 18) & img(1000) & lit("R5.b", 63));
    end if;
    r(26) := g(REQ);

    -- Issue interval.
    if g(II) /= 1 then
      bound := g(RFW) + 4;
      if f(4) /= 1 and f(5) /= 1 then
        note(lit("R6.a", 49) & lit("R6.b", 16) & lit("S15", 15) & lit("R6.c", 6));
      end if;
      if f(4) = 1 and (g(II) <= 0 or g(II) > bound) then
        note(lit("R7.a", 29) & img(bound) & lit("R7.b", 22));
      end if;
      if f(4) /= 1 and f(5) = 1 and (g(II) <= 0 or g(II) > bound) then
        note(lit("R8.a", 29) & img(bound) & lit("R8.b", 27));
      end if;
    end if;
    r(29) := g(II);

    -- Register and status options.
    zero_one(g(RO1), "R9", 46, "register_option_1");
    if g(REQ) = 0 and g(RO1) = 1 then note(lit("R10", 41)); end if;
    zero_one(g(RO2), "R11", 47, "register_option_2");
    if g(REQ) = 0 and g(RO2) = 1 then note(lit("R12", 42)); end if;
    zero_one(g(ST1), "R13", 49, "status_option_1");
    zero_one(g(ST1 + 1), "R14", 48, "status_option_2");
    zero_one(g(ST1 + 2), "R15", 50, "status_option_3");
    zero_one(e_st4, "R16", 54, "status_option_4");
    zero_one(g(ST1 + 5), "R17", 60, "status_option_6");
    zero_one(g(ST1 + 4), "R18", 54, "status_option_5");
    if e_st4 = 1 and f(4) /= 1 and f(10) /= 1 and f(11) /= 1 and f(13) /= 1 and f(17) /= 1 and f(18) /= 1 then
      note(lit("R19", 91));
    end if;
    if f(17) = 0 and f(18) = 0 and g(ST1 + 4) = 1 then note(lit("R20", 75)); end if;
    if f(17) = 0 and f(18) = 0 and g(ST1 + 5) = 1 then note(lit("R21", 81)); end if;
    r(39) := g(RO1);
    r(40) := g(RO2);
    r(33 to 38) := (g(ST1), g(ST1 + 1), g(ST1 + 2), e_st4, g(ST1 + 4), g(ST1 + 5));

    -- First operand.
    zero_one(g(O1SB), "R22", 47, "operand1_has_sideband");
    zero_one(e_o1mk, "R23", 47, "operand1_has_marker");
    if g(O1DW) /= up8(g(W1)) then
      note(lit("R24.a", 51) & lit("R24.b", 39) & img(up8(g(W1))));
    end if;
    r(42) := g(O1SB);
    r(43) := e_o1mk;
    r(56) := g(O1DW);
    if g(O1SB) = 1 then r(57) := g(O1DW + 1); else r(57) := 0; end if;

    -- Second operand.
    two_operand := f(1) = 1 or f(2) = 1 or f(3) = 1 or f(15) = 1 or f(16) = 1 or f(4) = 1 or f(6) = 1;
    zero_one(e_o2p, "R25", 41, "operand2_present");
    if two_operand and e_o2p = 0 then
      note(lit("R26.need", 112));
    elsif not two_operand and e_o2p = 1 then
      note(lit("R26.a", 63) & lit("R26.b", 121));
    end if;
    r(44) := e_o2p;
    if e_o2p = 1 then
      zero_one(g(O2P + 1), "R27", 47, "operand2_has_sideband");
      zero_one(g(O2P + 2), "R28", 47, "operand2_has_marker");
      if g(O2DW) /= up8(g(W2)) then
        note(lit("R29.a", 51) & lit("R29.b", 39) & img(up8(g(W2))));
      end if;
      r(45) := g(O2P + 1);
      r(46) := g(O2P + 2);
      r(58) := g(O2DW);
      if g(O2P + 1) = 1 then r(59) := g(O2DW + 1); else r(59) := 0; end if;
    else
      r(45) := 0; r(46) := 0; r(58) := 0; r(59) := 0;
    end if;

    -- Third operand.
    zero_one(e_o3p, "R30", 41, "operand3_present");
    if (f(15) = 1 or f(16) = 1) and e_o3p = 0 then
      note(lit("R31.need", 79));
    elsif not (f(15) = 1 or f(16) = 1) and e_o3p = 1 then
      note(lit("R31.a", 83) & lit("R31.b", 106));
    end if;
    r(47) := e_o3p;
    if e_o3p = 1 then
      zero_one(g(O3P + 1), "R32", 47, "operand3_has_sideband");
      zero_one(g(O3P + 2), "R33", 47, "operand3_has_marker");
      if g(O3DW) /= up8(g(W3)) then
        note(lit("R34.a", 51) & lit("R34.b", 39) & img(up8(g(W3))));
      end if;
      r(48) := g(O3P + 1);
      r(49) := g(O3P + 2);
      r(60) := g(O3DW);
      if g(O3P + 1) = 1 then r(61) := g(O3DW + 1); else r(61) := 0; end if;
    else
      r(48) := 0; r(49) := 0; r(60) := 0; r(61) := 0;
    end if;

    -- Operation channel.
    needed := (f(1) = 1 and f(2) = 1) or (f(15) = 1 and f(16) = 1) or (f(17) = 1 and f(18) = 1)
              or (f(6) = 1 and g(SEL6) = 8);
    zero_one(g(OPP), "R35", 49, "operation_present");
    if needed and g(OPP) = 0 then
      note(lit("R36.a", 43) & lit("R36.b", 107));
    elsif not needed and g(OPP) = 1 then
      note(lit("R36.c", 43) & lit("R36.d", 169) & lit("R36.e", 147));
    end if;
    r(50) := g(OPP);
    if g(OPP) = 1 then
      zero_one(g(OPP + 1), "R37", 55, "operation_has_sideband");
      zero_one(g(OPP + 2), "R38", 55, "operation_has_marker");
      if g(OPDW) /= 8 then
        note(lit("R39.a", 49) & img(6) & lit("R39.b", 40) & img(8));
      end if;
      r(51) := g(OPP + 1);
      r(52) := g(OPP + 2);
      r(62) := g(OPDW);
      if g(OPP + 1) = 1 then r(63) := g(OPDW + 1); else r(63) := 0; end if;
    else
      r(51) := 0; r(52) := 0; r(62) := 0; r(63) := 0;
    end if;

    -- Result channel.
    zero_one(g(RSB), "R40", 52, "result_has_sideband");
    zero_one(e_rmk, "R41", 52, "result_has_marker");
    if g(RSB) = 0 then
      if r(42) = 1 then note(lit("R42", 54)); end if;
      if r(45) = 1 then note(lit("R43", 54)); end if;
      if r(48) = 1 then note(lit("R44", 54)); end if;
      if r(51) = 1 then note(lit("R45", 62)); end if;
      if r(33) = 1 then note(lit("R46", 56)); end if;
      if r(34) = 1 then note(lit("R47", 55)); end if;
      if r(35) = 1 then note(lit("R48", 57)); end if;
      if r(36) = 1 then note(lit("R49", 61)); end if;
      if r(37) = 1 then note(lit("R50", 61)); end if;
      if r(38) = 1 then note(lit("R51", 67)); end if;
    end if;
    if g(RDW) /= up8(g(RW)) then
      note(lit("R52.a", 61) & lit("R52.b", 39) & img(up8(g(RW))));
    end if;
    s := r(57) + r(59) + r(61) + r(63) + r(33) + r(34) + r(35) + r(36) + r(37) + r(38);
    if g(RSB) = 1 and g(RSW) /= s then
      note(lit("R53.a", 72) & lit("R53.b", 28) & img(s));
    end if;
    r(53) := g(RSB);
    r(54) := e_rmk;
    r(64) := g(RDW);
    if g(RSB) = 1 then r(65) := g(RSW); else r(65) := 0; end if;

    -- Marker source.
    if not (e_rms = 0 or e_rms = 1 or e_rms = 2 or e_rms = 3 or e_rms = 4 or e_rms = 16 or e_rms = 17) then
      note(lit("R54", 36));
    end if;
    if e_rmk = 1 then
      markers := (r(43), r(46), r(49), r(52));
      which := 0;
      for c in cases'range loop
        if markers(1) = cases(c).first and markers(2) = cases(c).second and markers(3) = cases(c).third
          and markers(4) = cases(c).operation then
          which := c;
          exit;
        end if;
      end loop;
      if which = 0 then
        rep(0, lit("P", 43) & lit("R55.none.a", 81) & lit("R55.none.b", 30));
      elsif which = 16 then
        if e_rms = 0 then note(marker_note(16)); end if;
      elsif which /= 1 then
        allowed := allows(which, e_rms);
        if not allowed then note(marker_note(which)); end if;
      end if;
      r(55) := e_rms;
    else
      r(55) := 0;
    end if;

    if not valid then
      rep(3, lit("verdict", 65));
    end if;
    return r;
  end function;
end package body;
