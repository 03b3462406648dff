// Plugs the situation deduction panel into the shell (full variant, desktop; the layout creates it).
import { registerPanelFactory } from '../app/app-modules';
import { DeductionPanel } from './deduction-panel';
import './deduction.css';

registerPanelFactory('deduction', ({ ctx }) => new DeductionPanel(() => ctx.allNews as unknown as { title: string; source: string }[]));
