@include "ddbl0.dcl"
bl23:dialog{
key="sld_mnu";
:row{
:icon23{key="no0";}
:icon23{key="no1";}
}bttn;}
icon23:image_button{
width=10.98;
aspect_ratio=0.75;
color=0;
allow_accept=true;}
