@include "ddbl0.dcl"
bl12:dialog{
key="sld_mnu";
:row{
:icon12{key="no0";}
}bttn;}
icon12:image_button{
width=10.98;
}
bl34:dialog{
