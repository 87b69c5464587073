// A dialog file named acad that lacks the about box's dialog.
other_dialog : dialog {
  : button { key = "accept"; label = "OK"; is_default = true; }
}
