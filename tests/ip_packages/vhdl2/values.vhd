-- Image values of the floating-point configuration package that change
-- results, as docs/ip-packages.md records them: the constants a function
-- starts from or returns where its rules leave a value to the image.
use work.v2_out.all;

package v2_values is
  -- Alpha vectors of the logarithm: single precision and every other format.
  constant ALPHA_SINGLE : int_vector(0 to 8) := (5, 6, 7, 0, 0, 0, 0, 0, 0);
  constant ALPHA_OTHER : int_vector(0 to 8) := (5, 6, 7, 8, 8, 8, 0, 0, 0);
  -- The four vectors the error-guard count compares alpha with, from
  -- alpha(0), in the order compared (+2, +1, +3, +3).
  constant GUARD_SIX_A : int_vector(0 to 5) := (5, 6, 7, 8, 8, 8);
  constant GUARD_SIX_B : int_vector(0 to 5) := (5, 6, 7, 8, 8, 7);
  constant GUARD_FOUR : int_vector(0 to 3) := (5, 6, 7, 7);
  constant GUARD_THREE : int_vector(0 to 2) := (5, 6, 6);

  -- The multiplier configuration record's initial fields that a path can
  -- leave as they are: xmult_type, uses_dsp (0/1) and stages.
  constant MULT_CONFIG_XMULT : integer := 0;
  constant MULT_CONFIG_USES_DSP : integer := 0;
  constant MULT_CONFIG_STAGES : integer := 0;

  -- The exponential constants record returned for a format other than
  -- single or double precision is the builder's record of these arguments
  -- (exp_width, frac_width, a_bits, guard_bits): the single-precision one.
  constant EXP_DEFAULT : int_vector(0 to 3) := (8, 23, 10, 3);
end package;
