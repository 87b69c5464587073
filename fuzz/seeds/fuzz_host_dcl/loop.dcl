p : q { }
q : p { }
d : dialog { : p { } }
