// Plugs the situation deduction panel (full variant, desktop; the layout creates it) and the country brief
// module into the shell.
import { registerAppModule, registerPanelFactory } from '../app/app-modules';
import { CountryIntel } from './country-intel';
import { DeductionPanel } from './deduction-panel';
import './brief.css';
import './deduction.css';

registerPanelFactory('deduction', ({ ctx }) => new DeductionPanel(() => ctx.allNews as unknown as { title: string; source: string }[]));
registerAppModule('countryIntel', (ctx) => new CountryIntel(ctx));
