// The settings modal's local model folder (desktop): a path field, "use" and "clear", and what the folder
// holds or why it was refused. The local API checks the folder; the ML worker restarts on a change.
import { h } from '../app/dom';
import { t } from '../i18n';
import { getModelFolder, setModelFolder, type ModelFolderState } from './model-folder';

export function modelFolderSection(): HTMLElement {
  const input = h('input', { type: 'text', className: 'settings-filter', spellcheck: false, dataset: { setting: 'model-folder' },
    placeholder: '/home/me/models', 'aria-label': t('components.localModels.title') });
  const status = h('div', { className: 'settings-hint', role: 'status' });
  const show = (state: ModelFolderState) => {
    input.value = state.path;
    status.textContent = !state.path ? t('components.localModels.hint')
      : state.models.length ? t('components.localModels.found', { models: state.models.join(', ') }) : t('components.localModels.none');
  };
  const apply = async (path: string) => {
    status.textContent = '…';
    try {
      show(await setModelFolder(path));
    } catch (error) {
      status.textContent = t('components.localModels.failed', { error: error instanceof Error ? error.message : String(error) });
    }
  };
  input.addEventListener('keydown', (event) => { if (event.key === 'Enter') void apply(input.value.trim()); });
  void getModelFolder().then(show, () => { status.textContent = t('components.localModels.hint'); });
  return h('section', { className: 'settings-section model-folder' },
    h('h3', null, t('components.localModels.title')),
    input,
    h('div', { className: 'settings-actions' },
      h('button', { type: 'button', className: 'settings-btn', onclick: () => void apply(input.value.trim()) }, t('components.localModels.use')),
      h('button', { type: 'button', className: 'settings-btn', onclick: () => void apply('') }, t('components.localModels.clear'))),
    status);
}
