"""The opening bytes of an English session, written out by hand, for the whole-program tests."""

LANGUAGE_QUESTION = b"english/deutsch (e/d) ?  (e) "
CONTACT_QUESTION = b" 1st, 2nd, 3rd or 4th contact (1/2/3/4) ? "
BANNER = (b"\r\n"
          b"                 Calculation of the Astronomical Unit from\r\n"
          b"    contact times measured during a transit of Venus at different sites\r\n"
          b"        Two places, one contact: the size of the Astronomical Unit\r\n"
          b"                           (May 26th, 2004)\r\n"
          b"\r\n")
