// The about box of the add-on: its logo and an OK button.
acad_info : dialog {
  label = "About zyn3";
  : image {
    key = "logo";
    width = 50;
    height = 15;
    color = -2;
  }
  : button {
    key = "accept";
    label = "OK";
    is_default = true;
    is_cancel = true;
    fixed_width = true;
    alignment = centered;
  }
}
