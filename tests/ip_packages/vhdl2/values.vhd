-- Image values of the floating-point configuration package that change
-- results, as docs/ip-packages.md records them: the constants a function
-- starts from or returns where its rules leave a value to the image.
use work.v2_out.all;

package v2_values is
  -- Alpha vectors of the logarithm: single precision and every other format.
  constant ALPHA_SINGLE : int_vector(0 to 8) := (5, 4, 4, 0, 0, 0, 0, 0, 0);
  constant ALPHA_OTHER : int_vector(0 to 8) := (5, 5, 5, 5, 5, 5, 0, 0, 0);
  -- The four vectors the error-guard count compares alpha with (six, six,
  -- four and three elements, from alpha(0)).
  constant GUARD_SIX_A : int_vector(0 to 5) := (5, 5, 5, 5, 5, 5);
  constant GUARD_SIX_B : int_vector(0 to 5) := (6, 6, 6, 6, 6, 6);
  constant GUARD_FOUR : int_vector(0 to 3) := (7, 7, 7, 7);
  constant GUARD_THREE : int_vector(0 to 2) := (8, 8, 8);

  -- The multiplier configuration record's initial fields that a path can
  -- leave as they are: xmult_type, uses_dsp (0/1) and stages.
  constant MULT_CONFIG_XMULT : integer := 0;
  constant MULT_CONFIG_USES_DSP : integer := 0;
  constant MULT_CONFIG_STAGES : integer := 0;

  -- The exponential constants record returned for a format other than
  -- single or double precision: header (exp_width, frac_width, a_bits,
  -- guard_bits), then (int_bits, frac_bits, width, msb, lsb) of the
  -- seventeen formats, then max_frac.
  constant EXP_DEFAULT : int_vector(0 to 89) := (others => 0);
end package;
