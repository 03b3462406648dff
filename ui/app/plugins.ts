// Registration files of the subsystems that plug into the shell (see app-modules.ts). One import per line;
// each subsystem adds its own line when its registration file lands.
import '../news/register';
import '../map/register';
import './runtime-config-panel';
import '../analysis/register';
import '../military/register';
import '../markets/register';
import '../hazards/register';
import '../clock/register';
import '../search/register';
import '../advisories/register';
import '../positive/register';
import '../updater/register';
import '../indicator/register';
import '../brief/register';
import '../live/register';
export {};
