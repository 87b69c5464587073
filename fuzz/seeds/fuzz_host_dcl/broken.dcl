form : dialog {
  : edit_box { key = "name"; label = "Name:"; value = "x" }
  ok_cancel;
}
/* unclosed