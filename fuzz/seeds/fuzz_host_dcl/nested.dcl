p0 : text { }
p1 : row { : p0 { } : p0 { } }
p2 : row { : p1 { } : p1 { } }
p3 : row { : p2 { } : p2 { } }
d : dialog { : p3 { } }
