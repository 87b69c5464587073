// The about box with a logo tile of 100 x 50 pixels (the host's cell is 8 x 16 pixels).
acad_info : dialog {
  label = "About";
  : image { key = "logo"; width = 12.5; height = 3.125; color = -2; }
  : button { key = "accept"; label = "OK"; is_default = true; }
}
