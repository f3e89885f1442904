"""The opening bytes of an English session, for the whole-program tests."""

from dialogue_texts import LANGUAGE_QUESTION as _LANGUAGE, banner_lines, question

LANGUAGE_QUESTION = _LANGUAGE.encode("ascii") + b" (e) "
CONTACT_QUESTION = question("en", "contact")
BANNER = b"\r\n" + b"".join(line + b"\r\n" for line in banner_lines("en")) + b"\r\n"
